/*
 * The transfer control is made as a child of `window`.
 */
#include "online/online_transfer.h"

#include "platform/inet.h"

OnlineTransfer::OnlineTransfer(QObject &window) : Inet1_(new inet::Transfer(&window)) {}
