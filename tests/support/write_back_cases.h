#pragma once

#include <QTest>

#include "platform/prompts.h"

// The rows of a test of a file the program writes back over the one it read: changed on disk
// since and answered No (left as it is) or Yes (written), or never read since it was too large
// (left as it is, no question). Columns: refused, answer, written.
inline void write_back_cases() {
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("changed, No") << false << int(prompts::Answer::no) << false;
    QTest::newRow("changed, Yes") << false << int(prompts::Answer::yes) << true;
    QTest::newRow("too large to be read") << true << 0 << false;
}
