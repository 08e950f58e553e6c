/*
 * Checks the subject_words functions table by table. cut splits a subject into four word slots.
 * apply_boxes blanks the slots whose box is unticked and gives each slot a caption. coupe does
 * both and also returns the text left after the fourth word taken. matches tells whether a subject
 * holds any of the four words. A slot with no word holds the filler, and its caption is "*".
 */
#include <QtTest>

#include "analyses/core/subject_words.h"

using subject_words::Words;

namespace {
// The filler as a QString, so the rows can pad slots with it and compare slots against it.
const QString F(subject_words::filler);

// Builds the four slots a row expects, padding the slots not named with the filler; words(F) is
// four fillers, the expected result for an empty subject.
Words words(const QString &a, const QString &b = F, const QString &c = F, const QString &d = F) {
    return Words{a, b, c, d};
}
} // namespace

// Lets Words be a QTest column type, since addColumn and QFETCH need the type registered.
Q_DECLARE_METATYPE(Words)

class TestSubjectWords : public QObject {
    Q_OBJECT
private slots:
    void cut_data();
    void cut();
    void boxes_data();
    void boxes();
    void coupe_data();
    void coupe();
    void matches_data();
    void matches();
};

// The rows fix the cutting rule: only spaces separate words (a tab does not), a word followed by a
// space counts only with three or more characters, the last word counts at any length, and words
// after the fourth are dropped. For example, "Filtre UV pompe" gives Filtre, skips UV because a
// space follows it, then gives pompe.
void TestSubjectWords::cut_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<Words>("expected");
    QTest::newRow("empty: four fillers") << "" << words(F);
    QTest::newRow("no blank, two letters") << "UV" << words("UV");
    QTest::newRow("no blank, one letter") << "x" << words("x");
    QTest::newRow("two-letter word skipped") << "ab abc def ghij" << words("abc", "def", "ghij");
    QTest::newRow("three letters before a blank count") << "abc de" << words("abc", "de");
    QTest::newRow("short last word kept") << "Filtre UV" << words("Filtre", "UV");
    QTest::newRow("same word followed by a blank skipped") << "Filtre UV pompe" << words("Filtre", "pompe");
    QTest::newRow("leading and repeated blanks") << "  Pompe   filtre" << words("Pompe", "filtre");
    QTest::newRow("trailing blank") << "Pompe " << words("Pompe");
    QTest::newRow("six long words: the first four")
        << "alpha beta gamma delta epsilon zeta" << words("alpha", "beta", "gamma", "delta");
    QTest::newRow("case and characters kept") << "KOI Koï-2 été" << words("KOI", "Koï-2", "été");
    QTest::newRow("only a tab separates nothing") << "Eau\tclaire" << words("Eau\tclaire");
    QTest::newRow("subject of the end marker") << "[END]" << words("[END]");
}

void TestSubjectWords::cut() {
    QFETCH(QString, subject);
    QFETCH(Words, expected);
    QCOMPARE(subject_words::cut(subject), expected);
}

// Each row gives the cut slots, the four boxes, and the expected slots and captions. An unticked
// box turns its slot into the filler and its caption into "*", and a filler slot shows "*" even
// when its box is ticked.
void TestSubjectWords::boxes_data() {
    QTest::addColumn<Words>("cut");
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<Words>("words");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("all ticked, two words")
        << words("Nettoyage", "filtre") << QList<bool>{true, true, true, true} << words("Nettoyage", "filtre")
        << QStringList{"Nettoyage", "filtre", "*", "*"};
    QTest::newRow("box 2 unticked") << words("Nettoyage", "filtre", "bassin")
                                    << QList<bool>{true, false, true, true} << words("Nettoyage", F, "bassin")
                                    << QStringList{"Nettoyage", "*", "bassin", "*"};
    QTest::newRow("all unticked") << words("alpha", "beta", "gamma", "delta")
                                  << QList<bool>{false, false, false, false} << words(F)
                                  << QStringList{"*", "*", "*", "*"};
    QTest::newRow("no subject") << words(F) << QList<bool>{true, true, true, true} << words(F)
                                << QStringList{"*", "*", "*", "*"};
}

void TestSubjectWords::boxes() {
    QFETCH(Words, cut);
    QFETCH(QList<bool>, ticked);
    QFETCH(Words, words);
    QFETCH(QStringList, captions);
    const subject_words::Result r =
        subject_words::apply_boxes(cut, {ticked[0], ticked[1], ticked[2], ticked[3]});
    QCOMPARE(r.words, words);
    QCOMPARE(QStringList(r.captions.begin(), r.captions.end()), captions);
}

// The rest starts after the fourth word taken, and a word in a slot whose box is unticked still
// counts. With box 1 unticked, alpha still fills slot 1, so beta to delta are shown and "epsilon
// zeta" is left over. Short words after the fourth stay in the rest, and a trailing space leaves
// the rest empty.
void TestSubjectWords::coupe_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("rest");
    QTest::newRow("no current entry")
        << "" << QList<bool>{true, true, true, true} << QStringList{"*", "*", "*", "*"} << "";
    QTest::newRow("two usable words") << "Nettoyage du filtre" << QList<bool>{true, true, true, true}
                                      << QStringList{"Nettoyage", "filtre", "*", "*"} << "";
    QTest::newRow("box 2 unticked") << "Nettoyage du filtre" << QList<bool>{true, false, true, true}
                                    << QStringList{"Nettoyage", "*", "*", "*"} << "";
    QTest::newRow("box 1 unticked, six words")
        << "alpha beta gamma delta epsilon zeta" << QList<bool>{false, true, true, true}
        << QStringList{"*", "beta", "gamma", "delta"} << "epsilon zeta";
    QTest::newRow("four words and a blank")
        << "alpha beta gamma delta " << QList<bool>{true, true, true, true}
        << QStringList{"alpha", "beta", "gamma", "delta"} << "";
    QTest::newRow("short words after the fourth stay")
        << "Pompe du filtre et de la cascade neuve en mai" << QList<bool>{true, true, true, true}
        << QStringList{"Pompe", "filtre", "cascade", "neuve"} << "en mai";
    QTest::newRow("the last word without a blank")
        << "Pompe UV" << QList<bool>{true, true, true, true} << QStringList{"Pompe", "UV", "*", "*"} << "";
}

void TestSubjectWords::coupe() {
    QFETCH(QString, subject);
    QFETCH(QList<bool>, ticked);
    QFETCH(QStringList, captions);
    QFETCH(QString, rest);
    const subject_words::Result r =
        subject_words::coupe(subject, {ticked[0], ticked[1], ticked[2], ticked[3]});
    QCOMPARE(QStringList(r.captions.begin(), r.captions.end()), captions);
    // The words must equal the captions, with "*" standing for the filler.
    for (int k = 0; k < subject_words::count; ++k)
        QCOMPARE(r.words[k], captions[k] == "*" ? F : captions[k]);
    QCOMPARE(r.rest, rest);
}

// Each word is looked for as a case-sensitive substring anywhere in the subject: "filtre" is found
// inside "Préfiltres" but not in "Filtre neuf". A filler slot matches only a subject that contains
// the filler itself.
void TestSubjectWords::matches_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<Words>("words");
    QTest::addColumn<bool>("match");
    QTest::newRow("whole word") << "Nettoyage du filtre" << words("filtre") << true;
    QTest::newRow("inside a longer word") << "Préfiltres changés" << words("filtre") << true;
    QTest::newRow("other capitals") << "Filtre neuf" << words("filtre") << false;
    QTest::newRow("any of the four") << "Pompe neuve" << words("filtre", "bassin", "Pompe") << true;
    QTest::newRow("fillers match nothing usual") << "Pompe neuve" << words(F) << false;
    QTest::newRow("filler matches its own character") << "Pompe" + F << words(F) << true;
    QTest::newRow("empty subject") << "" << words("Pompe") << false;
}

void TestSubjectWords::matches() {
    QFETCH(QString, subject);
    QFETCH(Words, words);
    QFETCH(bool, match);
    QCOMPARE(subject_words::matches(subject, words), match);
}

// No QApplication is built, since the functions under test need none.
QTEST_APPLESS_MAIN(TestSubjectWords)
#include "tst_subject_words.moc"
