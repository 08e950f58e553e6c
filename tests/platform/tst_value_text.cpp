/*
 * Tests how value_text turns text into numbers and numbers back into text, and also tests guid
 * creation and two path helpers. Each _data slot fills a table of named rows, and QtTest runs the
 * slot of the same name once per row, which reads the columns with QFETCH. val and kept_number
 * read the leading number of a text. integer and to_integer round halves to even and check the
 * result against an integer type's range. number and print_form write numbers back as text.
 * typed_number judges what a user typed and refuses text that could be read two ways. The last two
 * tests work in QTemporaryDir folders, which are deleted when the object is destroyed.
 */
#include <QtTest>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/guid.h"
#include "platform/core/paths.h"
#include "platform/core/value_text.h"

// Every private slot is a test that QtTest runs on its own, so no test depends on state left by
// another.
class TestValueText : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void val_of_numbers_out_of_range_data();
    void val_of_numbers_out_of_range();
    void integer_data();
    void integer();
    void to_integer_data();
    void to_integer();
    void number_forms_data();
    void number_forms();
    void typed_number_data();
    void typed_number();
    void typed_number_with_a_group_data();
    void typed_number_with_a_group();
    void kept_number_data();
    void kept_number();
    void guid_form();
    void find_ignoring_case();
    void remove_tree_does_not_follow_links();
};

void TestValueText::val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("blanks before") << "  7.5" << 7.5;
    QTest::newRow("leading part") << "20 cm" << 20.0;
    QTest::newRow("negative") << "-3.25x" << -3.25;
    QTest::newRow("not numeric") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // val only takes "." as a decimal point, so it stops at the comma and returns the 1 read so
    // far.
    QTest::newRow("comma is not a decimal point") << "1,5" << 1.0;
    QTest::newRow("hex colour") << "&HEADFD7" << double(0xEADFD7);
    // The test expects four hex digits to read as a signed 16-bit integer, so FFFF wraps to -1 and
    // not 65535.
    QTest::newRow("hex 16-bit") << "&HFFFF" << -1.0;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    // A dot with no digits on either side reads as no number, the same as "abc".
    QTest::newRow("lone dot") << "." << 0.0;
}

void TestValueText::val() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(value_text::val(text), value);
}

void TestValueText::val_of_numbers_out_of_range_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Every row that overflows must come back as this value, never as infinity; the slot checks
    // this with isfinite.
    const double largest = std::numeric_limits<double>::max();
    // Up to eight hex digits are a 32-bit integer, nine and more their plain value.
    QTest::newRow("hex 32-bit") << "&HFFFFFFFF" << -1.0;
    QTest::newRow("hex nine digits") << "&H100000000" << 4294967296.0;
    QTest::newRow("hex sixteen digits") << "&H8000000000000000" << 9223372036854775808.0;
    // In a double, 16^20 - 1 rounds to 16^20, so this row only checks the value to double
    // precision.
    QTest::newRow("hex twenty digits") << "&H" + QString(20, QChar('F')) << std::pow(16.0, 20) - 1;
    // Reading stops at Z, so the value is all twenty hex ones: the first sixteen digits scaled by
    // 16^4, plus the last four digits.
    QTest::newRow("hex twenty digits, more after")
        << "&H" + QString(20, QChar('1')) + "Z" << 0x1111111111111111 * std::pow(16.0, 4) + 0x1111;
    // A 1 followed by thirty octal zeros is 8^30, which is 2^90 and exact in a double.
    QTest::newRow("octal thirty digits") << "&O1" + QString(30, QChar('0')) << std::pow(8.0, 30);
    QTest::newRow("hex beyond a double") << "&H" + QString(300, QChar('F')) << largest;
    QTest::newRow("largest decimal") << "1e308" << 1e308;
    QTest::newRow("huge scientific") << "12.5E9" << 12.5e9;
    QTest::newRow("beyond a double") << "1e309" << largest;
    QTest::newRow("beyond a double, negative") << "-1e309" << -largest;
    QTest::newRow("four hundred digits") << QString(400, QChar('9')) << largest;
    // An underflow reads as 0, not as an error and not as the smallest double.
    QTest::newRow("below the smallest") << "1e-400" << 0.0;
}

void TestValueText::val_of_numbers_out_of_range() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const double v = value_text::val(text);
    // This comes first, so an infinity is reported as such rather than as a failed comparison
    // against the largest double.
    QVERIFY(std::isfinite(v));
    QCOMPARE(v, value);
}

void TestValueText::integer_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<long long>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Halves go to the even neighbour.
    QTest::newRow("16: half down to even") << "16" << 2.5 << true << 2LL;
    QTest::newRow("16: half up to even") << "16" << 3.5 << true << 4LL;
    QTest::newRow("16: negative half") << "16" << -2.5 << true << -2LL;
    QTest::newRow("16: highest") << "16" << 32767.4 << true << 32767LL;
    // 32767.5 rounds to the even 32768, one above qint16's top, so the row expects no value.
    QTest::newRow("16: rounds out of range") << "16" << 32767.5 << false << 0LL;
    // -32768.5 rounds to the even -32768, which is exactly qint16's bottom, so it is accepted.
    QTest::newRow("16: lowest, rounded to even") << "16" << -32768.5 << true << -32768LL;
    QTest::newRow("16: below") << "16" << -32769.0 << false << 0LL;
    QTest::newRow("16: huge") << "16" << 1e308 << false << 0LL;
    QTest::newRow("16: huge negative") << "16" << -1e308 << false << 0LL;
    QTest::newRow("16: infinite") << "16" << inf << false << 0LL;
    // NaN, like infinity, is refused by every type rather than converted.
    QTest::newRow("16: not a number") << "16" << nan << false << 0LL;
    QTest::newRow("32: highest") << "32" << 2147483647.0 << true << 2147483647LL;
    QTest::newRow("32: one above") << "32" << 2147483648.0 << false << 0LL;
    QTest::newRow("32: lowest") << "32" << -2147483648.0 << true << -2147483648LL;
    QTest::newRow("32: one below") << "32" << -2147483649.0 << false << 0LL;
    QTest::newRow("32: twelve and a half thousand million") << "32" << 12.5e9 << false << 0LL;
    // -0.4 rounds to zero before the range check, so an unsigned type accepts it.
    QTest::newRow("unsigned 16: small negative rounds to 0") << "u16" << -0.4 << true << 0LL;
    QTest::newRow("unsigned 16: negative") << "u16" << -1.0 << false << 0LL;
    QTest::newRow("unsigned 16: highest") << "u16" << 65535.0 << true << 65535LL;
    QTest::newRow("unsigned 16: one above") << "u16" << 65536.0 << false << 0LL;
    // -2^63 is exact in a double and is long long's minimum, so it fits.
    QTest::newRow("64: lowest") << "64" << -9223372036854775808.0 << true
                                << std::numeric_limits<long long>::min();
    // 2^63 is exact in a double but one above long long's maximum, so it is refused.
    QTest::newRow("64: two to the 63") << "64" << 9223372036854775808.0 << false << 0LL;
}

void TestValueText::integer() {
    QFETCH(QString, type);
    QFETCH(double, value);
    QFETCH(bool, ok);
    QFETCH(long long, expected);
    // Results of the narrower types are widened to long long so that one comparison serves every
    // type.
    std::optional<long long> r;
    if (type == "16") {
        if (auto v = value_text::integer<qint16>(value)) r = *v;
    } else if (type == "32") {
        if (auto v = value_text::integer<qint32>(value)) r = *v;
    } else if (type == "u16") {
        if (auto v = value_text::integer<quint16>(value)) r = *v;
    } else {
        // Any type string other than the three above, here "64", goes to the long long case.
        r = value_text::integer<long long>(value);
    }
    QCOMPARE(r.has_value(), ok);
    if (ok) QCOMPARE(*r, expected);
}

void TestValueText::to_integer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<long long>("value");
    QTest::newRow("plain") << "20" << true << 20LL;
    QTest::newRow("blanks") << " 180 " << true << 180LL;
    // Unlike val, to_integer rounds instead of stopping at the point: 2.5 goes to the even 2.
    QTest::newRow("half to even") << "2.5" << true << 2LL;
    QTest::newRow("letters") << "abc" << false << 0LL;
    // Unlike val, which would give 12, text left over after the number makes the whole reading
    // fail.
    QTest::newRow("trailing letters") << "12abc" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    // 40000 is above 32767, so to_integer is held to a 16-bit range.
    QTest::newRow("too big for 16 bits") << "40000" << false << 0LL;
    QTest::newRow("far too big") << "1e308" << false << 0LL;
    // A reading that overflows a double is refused here, even though val would saturate it to the
    // largest double.
    QTest::newRow("beyond a double") << "1e309" << false << 0LL;
}

void TestValueText::to_integer() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(long long, value);
    const auto r = value_text::to_integer(text);
    QCOMPARE(r.has_value(), ok);
    if (ok) QCOMPARE(*r, value);
}

void TestValueText::number_forms_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("print");
    // print_form puts a blank before a number that is not negative, where the minus sign would go,
    // and a blank after every number.
    QTest::newRow("integer") << 20.0 << "20"
                             << " 20 ";
    QTest::newRow("decimal") << 0.15 << "0.15"
                             << " 0.15 ";
    QTest::newRow("negative") << -2.5 << "-2.5"
                              << "-2.5 ";
    QTest::newRow("zero") << 0.0 << "0"
                          << " 0 ";
    // Both forms keep fifteen significant digits, so 1/3 loses its later digits.
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0.333333333333333"
                                    << " 0.333333333333333 ";
    // 1e16 needs more than fifteen digits in plain form, so it is written with an exponent.
    QTest::newRow("big") << 1e16 << "1E+16"
                         << " 1E+16 ";
    // What overflowed is written as the largest number the files read back, never as a word.
    QTest::newRow("beyond a double") << std::numeric_limits<double>::infinity() << "1.79769313486232E+308"
                                     << " 1.79769313486232E+308 ";
    QTest::newRow("beyond a double, negative")
        << -std::numeric_limits<double>::infinity() << "-1.79769313486232E+308"
        << "-1.79769313486232E+308 ";
    // NaN is written as 0, so the text stays readable.
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << "0"
                               << " 0 ";
}

void TestValueText::number_forms() {
    QFETCH(double, value);
    QFETCH(QString, plain);
    QFETCH(QString, print);
    QCOMPARE(value_text::number(value), plain);
    QCOMPARE(value_text::print_form(value), print);
    // The two readings are compared with each other rather than with value, because a NaN value
    // would never compare equal to anything; val skips the leading blank and stops at the trailing
    // one.
    QCOMPARE(value_text::val(plain), value_text::val(print));
}

void TestValueText::typed_number_data() {
    using S = value_text::TypedNumber::Status;
    QTest::addColumn<QString>("typed");
    QTest::addColumn<S>("status");
    QTest::addColumn<double>("value");
    // The text keeps the typed digits, with "." as the decimal point, so trailing zeros such as in
    // "0.30" survive.
    QTest::addColumn<QString>("text"); // as the files keep it
    QTest::newRow("whole") << "12" << S::number << 12.0 << "12";
    QTest::newRow("decimal point") << "0.27" << S::number << 0.27 << "0.27";
    QTest::newRow("decimal comma") << "0,27" << S::number << 0.27 << "0.27";
    QTest::newRow("price with a comma") << "89,95" << S::number << 89.95 << "89.95";
    QTest::newRow("half with a comma") << "0,5" << S::number << 0.5 << "0.5";
    // The kept text still has no digit before the point, so val can read it.
    QTest::newRow("comma, no digit before") << ",5" << S::number << 0.5 << ".5";
    QTest::newRow("comma, no digit after") << "12," << S::number << 12.0 << "12";
    QTest::newRow("trailing zeros kept as typed") << "0.30" << S::number << 0.3 << "0.30";
    QTest::newRow("negative, comma") << "-12,5" << S::number << -12.5 << "-12.5";
    QTest::newRow("plus sign") << "+4" << S::number << 4.0 << "4";
    QTest::newRow("blanks around") << "  7,25  " << S::number << 7.25 << "7.25";
    // The blanks in this row are no-break spaces, and they are trimmed like ordinary blanks.
    QTest::newRow("no-break blanks around") << " 7,25 " << S::number << 7.25 << "7.25";
    QTest::newRow("exponent as the files write it") << "1E-06" << S::number << 1e-6 << "1E-06";
    QTest::newRow("unit after a blank") << "1500 l/h" << S::number << 1500.0 << "1500";
    QTest::newRow("unit, comma") << "12,50 €" << S::number << 12.5 << "12.50";
    QTest::newRow("unit without a blank") << "60W" << S::number << 60.0 << "60";
    // The unit list only has a lowercase "l", so this row expects unit matching to ignore case.
    QTest::newRow("unit in capitals") << "40 L" << S::number << 40.0 << "40";
    // The 2 belongs to the unit "m2" and is not read as part of the number.
    QTest::newRow("surface unit holding a digit") << " 20 m2" << S::number << 20.0 << "20";
    // Fifteen nines are the largest whole number accepted; the row "the limit" shows that 10^15 is
    // refused.
    QTest::newRow("just below the limit")
        << "999999999999999" << S::number << 999999999999999.0 << "999999999999999";
    QTest::newRow("empty") << "" << S::none << 0.0 << "";
    QTest::newRow("blanks") << "   " << S::none << 0.0 << "";
    QTest::newRow("a unit alone") << " €" << S::none << 0.0 << "";
    // Thousands separators: no reading can tell them from a decimal point.
    QTest::newRow("point thousands, comma decimals") << "1.234,56" << S::refused << 0.0 << "";
    QTest::newRow("comma thousands, point decimals") << "1,234.56" << S::refused << 0.0 << "";
    QTest::newRow("blank thousands") << "1 234,56" << S::refused << 0.0 << "";
    QTest::newRow("no-break blank thousands") << "1 234,56" << S::refused << 0.0 << "";
    QTest::newRow("narrow no-break blank thousands") << "1 234,56" << S::refused << 0.0 << "";
    QTest::newRow("apostrophe thousands") << "1'234.50" << S::refused << 0.0 << "";
    QTest::newRow("two points") << "1.5.3" << S::refused << 0.0 << "";
    QTest::newRow("two commas") << "1,5,3" << S::refused << 0.0 << "";
    QTest::newRow("letters") << "abc" << S::refused << 0.0 << "";
    QTest::newRow("letters after") << "12abc" << S::refused << 0.0 << "";
    QTest::newRow("a letter inside") << "1O0" << S::refused << 0.0 << "";
    // "Watt" is not in the unit list, so the text after the number is refused, while "60W" passes
    // because "W" is listed.
    QTest::newRow("another unit") << "60 Watt" << S::refused << 0.0 << "";
    QTest::newRow("exponent without digits") << "12E" << S::refused << 0.0 << "";
    // Hex is refused here even though val reads it.
    QTest::newRow("hexadecimal") << "&HFF" << S::refused << 0.0 << "";
    QTest::newRow("separator alone") << "," << S::refused << 0.0 << "";
    QTest::newRow("sign alone") << "-" << S::refused << 0.0 << "";
    QTest::newRow("the limit") << "1000000000000000" << S::refused << 0.0 << "";
    QTest::newRow("out of range") << "1e308" << S::refused << 0.0 << "";
    QTest::newRow("out of range, negative") << "-1e308" << S::refused << 0.0 << "";
    QTest::newRow("beyond a double") << "1e309" << S::refused << 0.0 << "";
    QTest::newRow("four hundred digits") << QString(400, QChar('9')) << S::refused << 0.0 << "";
}

void TestValueText::typed_number() {
    using S = value_text::TypedNumber::Status;
    QFETCH(QString, typed);
    QFETCH(S, status);
    QFETCH(double, value);
    QFETCH(QString, text);
    // Rows ending with a unit can only pass if that unit is in this list.
    const QStringList units{"€", "W", "l", "m2", "l/h"};
    // None of these could group thousands: read alike whatever the language.
    for (const QChar point : {QChar('.'), QChar(',')}) {
        const value_text::TypedNumber n = value_text::typed_number(typed, units, point);
        QCOMPARE(n.status, status);
        QCOMPARE(n.value, value);
        QCOMPARE(n.text, text);
        QVERIFY(!n.grouped);
    }
    const value_text::TypedNumber n = value_text::typed_number(typed, units, QChar('.'));
    // The files' reading of numbers stays as it was: the leading part, "." its decimal point.
    if (status == S::number && !typed.contains(QChar(','))) QCOMPARE(value_text::val(n.text), value);
}

// One separator before three digits after a whole part of one to three digits: a decimal point
// where the language writes it so, else refused with both readings.
void TestValueText::typed_number_with_a_group_data() {
    using S = value_text::TypedNumber::Status;
    QTest::addColumn<QString>("typed");
    // An empty QChar stands for no known language; then either separator before three digits is
    // refused.
    QTest::addColumn<QChar>("point"); // the language's decimal separator
    QTest::addColumn<S>("status");
    QTest::addColumn<double>("value");     // when a number
    QTest::addColumn<double>("decimal");   // when refused for its group: the decimal reading
    QTest::addColumn<double>("thousands"); // and the thousands reading
    const QChar de(','), en('.');
    // With "," as the decimal separator, the point could be a thousands separator, so the text is
    // refused and both readings are reported: 1.85 and 1850.
    QTest::newRow("German 1.850") << "1.850" << de << S::refused << 0.0 << 1.85 << 1850.0;
    QTest::newRow("German 1.250 €") << "1.250 €" << de << S::refused << 0.0 << 1.25 << 1250.0;
    QTest::newRow("German -12.500") << "-12.500" << de << S::refused << 0.0 << -12.5 << -12500.0;
    QTest::newRow("German 999.999") << "999.999" << de << S::refused << 0.0 << 999.999 << 999999.0;
    // The comma matches the language's decimal separator, so the text is a plain 1.85 with no
    // refusal.
    QTest::newRow("German 1,850") << "1,850" << de << S::number << 1.85 << 0.0 << 0.0;
    QTest::newRow("English 1,500") << "1,500" << en << S::refused << 0.0 << 1.5 << 1500.0;
    QTest::newRow("English 1.500") << "1.500" << en << S::number << 1.5 << 0.0 << 0.0;
    QTest::newRow("no language, point") << "1.850" << QChar() << S::refused << 0.0 << 1.85 << 1850.0;
    QTest::newRow("no language, comma") << "1,850" << QChar() << S::refused << 0.0 << 1.85 << 1850.0;
    // One reading only.
    QTest::newRow("whole part 0") << "0,250" << en << S::number << 0.25 << 0.0 << 0.0;
    QTest::newRow("whole part 0, point") << "0.250" << de << S::number << 0.25 << 0.0 << 0.0;
    // A leading zero is outside the one-to-three-digit whole part with no leading zero, so the
    // point can only be a decimal point.
    QTest::newRow("leading zero") << "01.850" << de << S::number << 1.85 << 0.0 << 0.0;
    QTest::newRow("four decimals") << "1.8500" << de << S::number << 1.85 << 0.0 << 0.0;
    QTest::newRow("two decimals") << "12,50" << en << S::number << 12.5 << 0.0 << 0.0;
    QTest::newRow("one decimal") << "7.5" << de << S::number << 7.5 << 0.0 << 0.0;
    QTest::newRow("four whole digits") << "1234.567" << de << S::number << 1234.567 << 0.0 << 0.0;
    QTest::newRow("no whole part") << ".850" << de << S::number << 0.85 << 0.0 << 0.0;
    // The exponent rules out a thousands reading, so 1.850E3 is 1850 whichever separator the
    // language uses.
    QTest::newRow("an exponent") << "1.850E3" << de << S::number << 1850.0 << 0.0 << 0.0;
}

void TestValueText::typed_number_with_a_group() {
    using S = value_text::TypedNumber::Status;
    QFETCH(QString, typed);
    QFETCH(QChar, point);
    QFETCH(S, status);
    QFETCH(double, value);
    QFETCH(double, decimal);
    QFETCH(double, thousands);
    const value_text::TypedNumber n = value_text::typed_number(typed, {QStringLiteral("€")}, point);
    QCOMPARE(n.status, status);
    QCOMPARE(n.value, value);
    // In these rows grouped is set exactly when the text is refused, since every refusal here
    // comes from a possible thousands separator.
    QCOMPARE(bool(n.grouped), status == S::refused);
    if (n.grouped) {
        QCOMPARE(n.grouped->decimal, decimal);
        QCOMPARE(n.grouped->thousands, thousands);
    }
}

void TestValueText::kept_number_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // kept_number takes either a comma or a point as the decimal point, unlike val, which stops at
    // a comma.
    QTest::newRow("decimal comma") << "7,2" << 7.2;
    QTest::newRow("decimal point") << "7.2" << 7.2;
    QTest::newRow("comma before a unit") << "12,5 mg/l" << 12.5;
    QTest::newRow("negative comma") << "-0,5" << -0.5;
    QTest::newRow("comma, no digit before") << ",5" << 0.5;
    QTest::newRow("blanks before") << "  6,5" << 6.5;
    // Reading stops at the second separator, so the leading 1,5 gives 1.5.
    QTest::newRow("two commas: the leading number") << "1,5,3" << 1.5;
    // The point is taken as the decimal point and reading stops at the comma that follows, which
    // gives 1.234 and not 1234.56.
    QTest::newRow("point thousands, comma decimals: the leading number") << "1.234,56" << 1.234;
    QTest::newRow("exponent after a comma") << "1,5E3" << 1500.0;
    QTest::newRow("whole") << "7" << 7.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("a dash") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Hex is still read here, the same as by val.
    QTest::newRow("hex colour") << "&HEADFD7" << double(0xEADFD7);
}

void TestValueText::kept_number() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(value_text::kept_number(text), value);
}

void TestValueText::guid_form() {
    const QString a = guid::create(), b = guid::create();
    // 36 characters: 32 hex digits and four hyphens, with no braces.
    QCOMPARE(a.size(), 36);
    QVERIFY(guid::is_guid(a));
    QVERIFY(guid::is_guid(b));
    QVERIFY(a != b);
    QVERIFY(!a.contains('{'));
    // The guid must be written in uppercase; comparing it with its own uppercase form proves that.
    QCOMPARE(a, a.toUpper());
}

void TestValueText::find_ignoring_case() {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Deutsche.lng")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The file is found whatever case the name is asked for in, and the result has its case as it
    // is on disk.
    QCOMPARE(paths::find_ignoring_case(dir.path(), QStringLiteral("deutsche.lng")), f.fileName());
    QCOMPARE(paths::find_ignoring_case(dir.path(), QStringLiteral("DEUTSCHE.LNG")), f.fileName());
    QVERIFY(paths::find_ignoring_case(dir.path(), QStringLiteral("english.lng")).isEmpty());
    // A name that leads out of the folder gives an empty result, even though such a path could
    // exist.
    QVERIFY(paths::find_ignoring_case(dir.path(), QStringLiteral("../x")).isEmpty());
    // A backslash counts as a separator, as well as a slash.
    QCOMPARE(paths::file_name_of(QStringLiteral("C:\\Prog\\QVR\\Deutsche.lng")),
             QStringLiteral("Deutsche.lng"));
    QCOMPARE(paths::file_name_of(QStringLiteral("/usr/share/x/English.lng")), QStringLiteral("English.lng"));
}

void TestValueText::remove_tree_does_not_follow_links() {
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("keep"));
    QVERIFY(QDir().mkpath(outside));
    QFile keep(outside + QStringLiteral("/precious.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    const QString temp = dir.filePath(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(temp + QStringLiteral("/sub")));
    // The link inside temp points at a folder outside it; removing temp must delete the link
    // without deleting what the link points to.
    QVERIFY(QFile::link(outside, temp + QStringLiteral("/link")));
    QVERIFY(paths::remove_tree(temp));
    QVERIFY(!QFileInfo::exists(temp));
    // The file behind the link must survive the removal.
    QVERIFY(QFileInfo::exists(keep.fileName()));
    // A missing folder is no failure.
    QVERIFY(paths::remove_tree(temp));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestValueText)
#include "tst_value_text.moc"
