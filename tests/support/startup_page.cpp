#include "support/startup_page.h"

#include <QSignalSpy>

#include "online/advertising.h"
#include "window/frm_merovandilstek.h"

void wait_for_startup_page(frm_merovandilstek &w) {
    Advertising &a = w.advertising();
    if (!a.startup_page_pending()) return;
    QSignalSpy done(&a, &Advertising::charge_pub_finished);
    // A loaded machine may take its time to paint and to be refused: the wait is for the run's
    // end, however long, up to a bound far beyond any normal run.
    done.wait(30000);
}
