#pragma once

#include <QApplication>
#include <QtTest>

#include "window/application.h"

// A test's main() for tests that reach Qt WebEngine: the application is prepared by the
// program's own function, as the program's main() prepares it, never by the test itself.
#define MEROVANDILSTEK_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char *argv[]) {                                                                       \
        prepare_application();                                                                               \
        QApplication app(argc, argv);                                                                        \
        TestObject t;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&t, argc, argv);                                                                 \
    }
