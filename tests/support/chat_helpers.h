#pragma once

#include <QList>
#include <sys/types.h>

// The helper programs showing a web page (merovandilstek_chat) that this process started and
// that still run.
QList<pid_t> chat_helpers();
