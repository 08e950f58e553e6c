#include "support/startup_page.h"

#include <QSignalSpy>
#include <QTest>

#include "platform/inet.h"

#include "online/advertising.h"
#include "online/feeds.h"
#include "window/frm_merovandilstek.h"

void wait_for_startup_page(frm_merovandilstek &w) {
    Advertising &a = w.advertising();
    if (!a.startup_page_pending()) return;
    QSignalSpy done(&a, &Advertising::charge_pub_finished);
    // A loaded machine may take its time to paint and to be refused: the wait is for the run's
    // end, however long, up to a bound far beyond any normal run.
    done.wait(30000);
}

void wait_for_runs() {
    // Generous: a run of a silent server ends on its own deadlines.
    QTRY_VERIFY_WITH_TIMEOUT(!inet::Transfer::busy(), 30000);
    // The last answer's continuation has run too.
    QTest::qWait(0);
}

void wait_for_start_up(frm_merovandilstek &w) {
    QTRY_VERIFY_WITH_TIMEOUT(w.feeds().start_up_over(), 30000);
    wait_for_runs();
}
