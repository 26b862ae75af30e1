/*
 * Turns text into the forms that searches, short codes and printed amounts need. A name becomes
 * its pinyin initials by way of GBK: getPyJm encodes it character by character, getPyJmBytes walks
 * the bytes, and getPyLetter looks each pair up in a table of ranges. Search text goes through
 * likeKey, whose backslash escapes work only with the escape clause that likeContains writes, so
 * the two belong together. getCapMoney writes an amount in Chinese capital numerals, counting
 * positions from the fen upwards. The encoder is shared and keeps conversion state, so the pinyin
 * functions must stay on one thread.
 */
#include "foundation/textutil.h"
#include "platform/db/dberror.h"

#include <QDate>
#include <QHash>
#include <iconv.h>

namespace {

// Both bounds are inclusive and hold the lead byte times 256 plus the trail byte.
struct LetterRange {
    int from;
    int to;
    char letter;
};

// GB2312 first-level characters are ordered by pinyin: a range per initial.
constexpr LetterRange kLetters[] = {
    {45217, 45252, 'A'}, {45253, 45760, 'B'}, {45761, 46317, 'C'}, {46318, 46825, 'D'},
    {46826, 47009, 'E'}, {47010, 47296, 'F'}, {47297, 47613, 'G'}, {47614, 48118, 'H'},
    {48119, 49061, 'J'}, {49062, 49323, 'K'}, {49324, 49895, 'L'}, {49896, 50370, 'M'},
    {50371, 50613, 'N'}, {50614, 50621, 'O'}, {50622, 50905, 'P'}, {50906, 51386, 'Q'},
    {51387, 51445, 'R'}, {51446, 52217, 'S'}, {52218, 52697, 'T'}, {52698, 52979, 'W'},
    {52980, 53688, 'X'}, {53689, 54480, 'Y'}, {54481, 55289, 'Z'},
};

// One iconv handle for the run (everything runs on the GUI thread).
class GbkEncoder {
public:
    GbkEncoder() : m_cd(iconv_open("GBK", "UTF-32LE")) {}
    ~GbkEncoder()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    // The GBK bytes of one code point; empty when GBK has no such character.
    QByteArray encode(char32_t cp)
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return {};
        // The bytes are laid out low byte first by hand, so they fit UTF-32LE whatever the byte
        // order of the machine.
        unsigned char in[4] = {static_cast<unsigned char>(cp & 0xff), static_cast<unsigned char>((cp >> 8) & 0xff),
                               static_cast<unsigned char>((cp >> 16) & 0xff), static_cast<unsigned char>((cp >> 24) & 0xff)};
        char out[8];
        char* inp = reinterpret_cast<char*>(in);
        char* outp = out;
        size_t inLeft = sizeof in;
        size_t outLeft = sizeof out;
        // Puts the shared handle back into its initial state, so a failed conversion cannot affect
        // the next one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1))
            return {};
        return QByteArray(out, int(outp - out));
    }

private:
    iconv_t m_cd;
};

GbkEncoder& encoder()
{
    static GbkEncoder e;
    return e;
}

const QString kCapDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

// Positions 7, 11, 15 and so on, counted from the fen as 1, hold the units digit of a group of
// four, where 万 or 亿 is written.
bool isSectionPosition(int p) { return p >= 7 && (p - 7) % 4 == 0; }

// Swaps ASCII signs for full-width ones, so '5%' becomes '5％'; ^ and ` are dropped. With keepSigns
// the brackets and + - / stay as they are.
QString replaceFrom(const QString& s, bool keepSigns)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\'': out += QChar(0x2018); break;
        case '?': out += QChar(0xFF1F); break;
        case '.': out += QChar(0xFF0E); break;
        case '%': out += QChar(0xFF05); break;
        case '!': out += QChar(0xFF01); break;
        case '$': out += QChar(0xFFE5); break;
        case '&': out += QChar(0xFF06); break;
        case ',': out += QChar(0xFF0C); break;
        case '@': out += QChar(0xFF20); break;
        case '~': out += QChar(0xFF5E); break;
        case '"': out += QChar(0x201C); break;
        case '^':
        case '`': break;
        case '(': out += keepSigns ? c : QChar(0xFF08); break;
        case ')': out += keepSigns ? c : QChar(0xFF09); break;
        case '+': out += keepSigns ? c : QChar(0xFF0B); break;
        case '-': out += keepSigns ? c : QChar(0xFF0D); break;
        case '/': out += keepSigns ? c : QChar(0xFF0F); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

QString getPyLetter(const QByteArray& twoBytes)
{
    if (twoBytes.size() < 2)
        return {};
    // 啊 has the bytes B0 A1: 176*256+161 is 45217, the first code of 'A'. Codes outside the ranges
    // give no letter.
    const int code = static_cast<unsigned char>(twoBytes[0]) * 256 + static_cast<unsigned char>(twoBytes[1]);
    for (const auto& r : kLetters) {
        if (code >= r.from && code <= r.to)
            return QString(QLatin1Char(r.letter));
    }
    return {};
}

QString getPyJmBytes(const QByteArray& gbk)
{
    QString out;
    for (int i = 0; i < gbk.size();) {
        const auto b = static_cast<unsigned char>(gbk[i]);
        if (b >= '0' && b <= '9') {
            out += QLatin1Char(char(b));
            ++i;
        } else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out += QLatin1Char(char(b >= 'a' ? b - 32 : b));
            ++i;
        } else if (b < 0x80) {
            // A blank, hyphen or other single-byte sign has no letter; it must not
            // swallow the lead byte of the character after it.
            ++i;
        } else {
            // Always steps over two bytes, since a GBK trail byte can look like an ASCII letter. A
            // lead byte left alone at the end gives nothing.
            out += getPyLetter(gbk.mid(i, 2));
            i += 2;
        }
    }
    return out;
}

QString getPyJm(const QString& name)
{
    QByteArray gbk;
    for (char32_t cp : name.toUcs4()) {
        if (cp < 0x80)
            gbk += char(cp);
        else
            gbk += encoder().encode(cp);   // a character GBK lacks is dropped
    }
    return getPyJmBytes(gbk);
}

QString replaceSqlChars(const QString& s) { return replaceFrom(s, false); }
QString replaceSqlChars2(const QString& s) { return replaceFrom(s, true); }

QString likeKey(const QString& text)
{
    // Measures the text before escaping, so added backslashes do not count towards the limit.
    if (text.size() > kMaxSearchText)
        throw db::Refusal(QStringLiteral("查询内容太长，不能超过%1个字！").arg(kMaxSearchText));
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The backslash is escaped too, or one typed by the user would act on the character after
        // it. '50%' becomes '50\%'.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString likeContains(const QString& param)
{
    // param is put in as SQL, so it must be a placeholder or expression, not the search text
    // itself.
    return QStringLiteral(" like '%'||") + param + QStringLiteral("||'%' escape '\\'");
}

QString prefixBound(const QString& prefix)
{
    QString bound = prefix;
    // Raises the last character by one for use as an exclusive upper limit: 'ab' gives 'ac', above
    // every text that starts with 'ab'. An empty prefix stays empty.
    if (!bound.isEmpty())
        bound[bound.size() - 1] = QChar(bound.at(bound.size() - 1).unicode() + 1);
    return bound;
}

QString getCapDigit(const QString& digit)
{
    // isDigit also accepts digits of other scripts; the last test keeps them from indexing past
    // the ten numerals.
    if (digit.size() != 1 || !digit[0].isDigit() || digit[0].unicode() > '9')
        return {};
    return kCapDigits.mid(digit[0].unicode() - '0', 1);
}

QString getCapUnit(int position)
{
    switch (position) {
    case 1: return QStringLiteral("分");
    case 2: return QStringLiteral("角");
    case 7: return QStringLiteral("万");
    case 11: return QStringLiteral("亿");
    case 15: return QStringLiteral("万亿");
    case 19: return QStringLiteral("亿亿");
    case 23: return QStringLiteral("万亿亿");
    case 27: return QStringLiteral("亿亿亿");
    default: break;
    }
    if (position < 4 || position > 30)
        return {};
    switch ((position - 4) % 4) {
    case 0: return QStringLiteral("拾");
    case 1: return QStringLiteral("佰");
    case 2: return QStringLiteral("仟");
    default: return {};
    }
}

QString getCapMoney(const QString& amount)
{
    QString text = amount;
    QString prefix;
    if (text.startsWith(QLatin1Char('-'))) {
        prefix = QStringLiteral("负");
        text.remove(0, 1);
    }
    int dots = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            ++dots;
        else if (c.unicode() < '0' || c.unicode() > '9')
            return {};
    }
    if (dots > 1)
        return {};

    // The amount in whole fen: further decimals are cut, never rounded.
    const int dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? text : text.left(dot);
    QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    // Pads or cuts to two places: '3.5' gives 50, '3.456' gives 45.
    frac = (frac + QStringLiteral("00")).left(2);
    QString fen = whole + frac;
    while (fen.size() > 1 && fen[0] == QLatin1Char('0'))
        fen.remove(0, 1);

    QString written;
    bool pendingZero = false;
    bool sectionOpen = false;
    const int len = int(fen.size());
    for (int i = 0; i < len; ++i) {
        const int p = len - i;
        const QChar d = fen[i];
        if (d != QLatin1Char('0')) {
            if (pendingZero)
                written += kCapDigits[0];
            written += getCapDigit(QString(d)) + getCapUnit(p);
            pendingZero = false;
            // Remembers that the group has digits but still lacks its 万 or 亿.
            sectionOpen = !isSectionPosition(p);
        } else {
            pendingZero = true;
            // A zero in the units place still needs the group's unit: 100000 is 壹拾万元整. A group of
            // only zeros gets none, so 100000000 is 壹亿元整.
            if (isSectionPosition(p) && sectionOpen) {
                written += getCapUnit(p);
                pendingZero = false;
                sectionOpen = false;
            }
        }
        // The yuan sign is due even after a zero, and it ends a pending zero: 10.50 is 壹拾元伍角,
        // while 1005 keeps its inner zero as 壹仟零伍元整.
        if (p == 3) {
            written += QStringLiteral("元");
            pendingZero = false;
        }
    }
    if (fen.endsWith(QStringLiteral("00")))
        written += QStringLiteral("整");
    // Only zeros, or no digits at all; the sign is dropped as well.
    if (written.isEmpty())
        return QStringLiteral("零元整");
    return prefix + written;
}

int posN(const QString& word, const QString& text, int n)
{
    if (word.isEmpty())
        return 0;
    int found = 0;
    int from = 0;
    for (int k = 0; k < n; ++k) {
        const int at = int(text.indexOf(word, from));
        if (at < 0)
            break;
        // Positions count from 1, and the next search starts one character on, so matches may
        // overlap. With fewer than n matches the last one found is returned.
        found = at + 1;
        from = at + 1;
    }
    return found;
}

QString getWeekDayName()
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the minus one. Each name ends in a
    // blank.
    static const char* const names[] = {"星期一 ", "星期二 ", "星期三 ", "星期四 ", "星期五 ", "星期六 ", "星期日 "};
    return QString::fromUtf8(names[QDate::currentDate().dayOfWeek() - 1]);
}
