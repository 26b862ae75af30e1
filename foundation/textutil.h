#pragma once
#include <QByteArray>
#include <QString>

// Pinyin short codes. getPyLetter takes one GB2312 character as its two bytes
// (lead, trail) and gives its initial letter, or "" outside the letter table.
QString getPyLetter(const QByteArray& twoBytes);
// Short code of a name from its GBK bytes: digits kept, ASCII letters upper-cased,
// each two-byte character replaced by its initial letter (or dropped), every other
// single byte dropped.
QString getPyJmBytes(const QByteArray& gbk);
// Short code of a name: the name in GBK (through iconv), then getPyJmBytes.
QString getPyJm(const QString& name);

// Sanitisers for typed text that goes into stored rows: quotes, dots, signs and the
// like become their full-width forms, "^" and "`" are removed. The second keeps
// ( ) + - / as typed, for names, addresses and remarks that hold them.
QString replaceSqlChars(const QString& s);
QString replaceSqlChars2(const QString& s);

// Operator text searched for with LIKE, with "\", "%" and "_" escaped by "\" so they
// match only themselves. The condition must name the escape character:
//     "col like '%'||:k||'%' escape '\'"   (likeContains(":k") after the column)
// A text longer than kMaxSearchText characters (the widest column a search looks
// in) is refused with a message (db::Refusal); the database itself fails on
// patterns far longer.
constexpr int kMaxSearchText = 200;
QString likeKey(const QString& text);
// " like '%'||<param>||'%' escape '\'": the key found anywhere in the column.
QString likeContains(const QString& param);

// The least text above every text that starts with prefix: the prefix with its last
// character one higher ("2016-03-31" gives "2016-03-3:"). Over a text column compared
// byte by byte, "substr(col,1,n)<=prefix" (prefix of n characters) selects the same
// rows as "col<prefixBound(prefix)", which the column's index serves.
QString prefixBound(const QString& prefix);

// Chinese capital numerals for money.
QString getCapDigit(const QString& digit);   // "0".."9"; "" for anything else
QString getCapUnit(int position);            // position 1 = fen; "" for 3 (the yuan digit)
// "负" for a negative amount, 元/角/分, "整" without fen, "零元整" for zero;
// "" for a text that is not a plain decimal amount ("1,000"). Extra decimals are cut, not rounded.
QString getCapMoney(const QString& amount);

// 1-based position of the n-th occurrence of word in text (overlapping hits count);
// the last hit found when there are fewer, 0 when none.
int posN(const QString& word, const QString& text, int n);

// Today's weekday, "星期日 " .. "星期六 " with a trailing blank.
QString getWeekDayName();
