/*
 * Checks the text helpers: capital amounts, short codes from names, SQL character replacement, the
 * LIKE search key, the nth-occurrence search and the weekday name. Where a test walks a table of
 * cases, the failure message names the input at fault. Only the LIKE test opens a database, so
 * that the key is judged by the engine's own matching.
 */
#include "../support/shorthands.h"
#include "foundation/textutil.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::u;

TEST(CapMoney, AmountsInCapitals)
{
    struct Case { const char* amount; const char* caps; };
    // Empty places between digits shrink to one 零, as in 100050000, which reads 壹亿零伍万元整. 整 closes
    // an amount without 角 or 分. Empty text counts as zero, but malformed text gives an empty
    // result.
    const Case cases[] = {
        {"0", "零元整"},
        {"", "零元整"},
        {"0.00", "零元整"},
        {"5", "伍元整"},
        {"0.5", "伍角"},
        {"0.05", "伍分"},
        {"10.05", "壹拾元零伍分"},
        {"100.5", "壹佰元伍角"},
        {"100000", "壹拾万元整"},
        {"10005", "壹万零伍元整"},
        {"100050000", "壹亿零伍万元整"},
        {"1000000000", "壹拾亿元整"},
        {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"},
        {"100000.05", "壹拾万元零伍分"},
        {"-5", "负伍元整"},
        {"1.239", "壹元贰角叁分"},   // cut, not rounded
        {"007", "柒元整"},
        {"1,000", ""},
        {" 5", ""},
        {"1.2.3", ""},
        {"abc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getCapMoney(u(c.amount)), u(c.caps)) << c.amount;
}

TEST(CapMoney, DigitsAndUnits)
{
    EXPECT_EQ(getCapDigit(u("0")), u("零"));
    EXPECT_EQ(getCapDigit(u("9")), u("玖"));
    // QString() equals any empty string, so a null and an empty result both pass.
    EXPECT_EQ(getCapDigit(u(".")), QString());
    // Places count leftwards from 分 at 1. The expected names fit a cycle of four from place 3: 8 -
    // 3 = 5 leaves 1, 拾; 30 - 3 = 27 leaves 3, 仟.
    EXPECT_EQ(getCapUnit(1), u("分"));
    EXPECT_EQ(getCapUnit(3), QString());
    EXPECT_EQ(getCapUnit(8), u("拾"));
    EXPECT_EQ(getCapUnit(15), u("万亿"));
    EXPECT_EQ(getCapUnit(30), u("仟"));
}

TEST(PyJm, ShortCodes)
{
    struct Case { const char* name; const char* jm; };
    const Case cases[] = {
        {"中国", "ZG"},
        {"ab12", "AB12"},
        {"学", "X"},
        // A blank or hyphen between characters is dropped on its own; the
        // character after it keeps its letter.
        {"中 国", "ZG"},
        {"新华-书店", "XHSD"},
        {"A 学", "AX"},
        {"（上）", "S"},     // full-width brackets have no letter
        {"x😀y", "XY"},       // a character GBK lacks is dropped
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getPyJm(u(c.name)), u(c.jm)) << c.name;
}

TEST(PyJm, LetterTableEdges)
{
    // Splits a two-byte GBK code into bytes, high byte first: 45217 is 0xB0A1, so B0 then A1.
    auto letter = [](int code) {
        QByteArray b;
        b += char(code >> 8);
        b += char(code & 0xff);
        return getPyLetter(b);
    };
    EXPECT_EQ(letter(45216), QString());   // just below A
    EXPECT_EQ(letter(45217), u("A"));
    EXPECT_EQ(letter(45253), u("B"));
    EXPECT_EQ(letter(50621), u("O"));
    EXPECT_EQ(letter(55289), u("Z"));
    EXPECT_EQ(letter(55290), QString());   // second-level characters
    // A lone lead byte is only half a character and has no letter.
    EXPECT_EQ(getPyLetter(QByteArray("\xb0")), QString());
}

TEST(Sanitisers, ReplaceSqlChars)
{
    const QString typed = u("O'Neil (A&B)");
    EXPECT_EQ(replaceSqlChars(typed), u("O‘Neil （A＆B）"));
    EXPECT_EQ(replaceSqlChars2(typed), u("O‘Neil (A＆B)"));

    // Twenty characters go in and eighteen come out: the caret and the backquote vanish, while *
    // and # pass unchanged. The second function differs in leaving ( ) + - / as typed.
    const QString all = u("'?.%!$&,()+-/@^~`\"*#");
    EXPECT_EQ(replaceSqlChars(all), u("‘？．％！￥＆，（）＋－／＠～“*#"));
    EXPECT_EQ(replaceSqlChars2(all), u("‘？．％！￥＆，()+-/＠～“*#"));
}

// Typed search text finds itself: "%", "_" and "\\" match only themselves, the rest of
// LIKE's manner (no regard to ASCII case, anywhere in the text) stays.
TEST(Sanitisers, LikeKeyTakesPatternCharactersLiterally)
{
    // Declared before the connection, so it is destroyed after it and the folder outlives the open
    // file.
    QTemporaryDir dir;
    db::Database conn;
    conn.open(dir.path() + QStringLiteral("/t.db"), true);
    conn.exec(QStringLiteral("create table t (id integer primary key, s text)"));
    for (const char* s : {"100%", "10_A", "a\\b", "abc", "XYZ_1"})
        conn.exec(QStringLiteral("insert into t (s) values (?)"), {{QString(), QString::fromUtf8(s)}});
    const struct {
        const char* key;
        const char* found;
    } cases[] = {{"%", "100%"}, {"_", "10_A XYZ_1"}, {"\\", "a\\b"}, {"0%", "100%"}, {"0_", "10_A"},
                 {"z_", "XYZ_1"}, {"b", "a\\b abc"}, {"", "100% 10_A a\\b abc XYZ_1"}};
    for (const auto& c : cases) {
        db::DataSet q(&conn);
        // Joins all matches into one string, so a row too many fails as surely as a missing one.
        // Key "0_" must give 10_A alone; with a live wildcard it would match 100% as well.
        q.setSql(QStringLiteral("select group_concat(s,' ') from (select s from t where s") + likeContains(QStringLiteral("?")) +
                 QStringLiteral(" order by id)"));
        q.addParam(likeKey(QString::fromUtf8(c.key)));
        q.open();
        EXPECT_EQ(q.fields(0).asString(), QString::fromUtf8(c.found)) << c.key;
    }
    // The limit is inclusive: a text of exactly kMaxSearchText plain letters comes back at full
    // length.
    EXPECT_EQ(likeKey(QString(kMaxSearchText, QLatin1Char('a'))).size(), kMaxSearchText);
    try {
        likeKey(QString(100000, QLatin1Char('a')));
        ADD_FAILURE() << "an over-long search text was taken";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.message(), u("查询内容太长，不能超过200个字！"));
    }
}

TEST(PosN, NthOccurrence)
{
    const QString sql = u("select * from t order by a order by b order by c");
    struct Case { const char* word; const char* text; int n; int pos; };
    // Positions start at 1 and 0 means not found, hence the + 1 on lastIndexOf. When n exceeds the
    // number of hits the last one is returned: a fourth "order" among three gives the third.
    const Case cases[] = {
        {"order", "select * from t order by a order by b order by c", 4, int(sql.lastIndexOf(u("order"))) + 1},
        {"order", "select * from t order by a order by b order by c", 1, 17},
        {"aa", "aaaa", 3, 3},     // overlapping hits count
        {"aa", "aaaa", 2, 2},
        {"x", "abc", 2, 0},
        {"", "abc", 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(posN(u(c.word), u(c.text), c.n), c.pos) << c.word << " in " << c.text << " n=" << c.n;
}

TEST(WeekDay, NameWithTrailingBlank)
{
    const QString name = getWeekDayName();
    EXPECT_TRUE(name.startsWith(u("星期")));
    EXPECT_TRUE(name.endsWith(QLatin1Char(' ')));
    // Two characters of 星期, one for the day and the blank; the day itself is left unchecked
    // because it depends on the clock.
    EXPECT_EQ(name.size(), 4);
}

} // namespace
