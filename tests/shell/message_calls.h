#pragma once
// The program's questions and notices as its source raises them: every call of the
// message helpers (ui::showMsg, ui::askYesNo, ui::askDestroying, ui::askYesNoCancel,
// ui::showError), read from the source tree, with the words a shown text must hold to
// be that call's. A text given by a name (a spec's field, a constant, a local built a
// few lines up) is looked up one step: the literals assigned to it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace shell_test {

struct MessageCall {
    QString where;     // file:line
    bool question = false;
    QStringList keys;  // the call is reached when a shown text holds one of these
};

namespace message_calls_detail {

inline QString unescape(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) != QLatin1Char('\\') || i + 1 == s.size()) {
            out += s.at(i);
            continue;
        }
        const QChar c = s.at(++i);
        out += c == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
               : c == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
               : c == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                       : c;
    }
    return out;
}

// The string literals of a piece of code, unescaped.
inline QStringList literals(const QString& code)
{
    static const QRegularExpression lit(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList out;
    for (auto it = lit.globalMatch(code); it.hasNext();)
        out << unescape(it.next().captured(1));
    return out;
}

// The longest stretch of each literal a shown text holds as it is: between the
// placeholders .arg() fills and the line breaks.
inline QStringList keysOf(const QStringList& lits)
{
    static const QRegularExpression cut(QStringLiteral(R"(%\d+|[\r\n]|<[^>]*>)"));
    QStringList keys;
    for (const QString& l : lits) {
        QString best;
        for (const QString& part : l.split(cut))
            if (part.trimmed().size() > best.size())
                best = part.trimmed();
        if (best.size() >= 3 && !keys.contains(best))
            keys << best;
    }
    return keys;
}

// The first argument of the call whose '(' is at `open`: up to its top-level comma.
inline QString firstArgument(const QString& src, qsizetype open)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open; i < src.size(); ++i) {
        const QChar c = src.at(i);
        if (inString) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                inString = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            inString = true;
        else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (--depth == 0)
                return src.mid(open + 1, i - open - 1);
        } else if (c == QLatin1Char(',') && depth == 1)
            return src.mid(open + 1, i - open - 1);
    }
    return {};
}

// The statement from `at` to its ';'.
inline QString statementAt(const QString& src, qsizetype at)
{
    const qsizetype end = src.indexOf(QLatin1Char(';'), at);
    return src.mid(at, end < 0 ? 400 : std::min<qsizetype>(end - at, 2000));
}

} // namespace message_calls_detail

// Every call of the message helpers under the program's source folders.
inline QList<MessageCall> messageCalls(const QString& sourceDir)
{
    using namespace message_calls_detail;
    const QStringList folders = {QStringLiteral("platform"),    QStringLiteral("foundation"), QStringLiteral("shell"),
                                 QStringLiteral("masterdata"),  QStringLiteral("purchasing"), QStringLiteral("sales"),
                                 QStringLiteral("inventory"),   QStringLiteral("accounts"),   QStringLiteral("retail"),
                                 QStringLiteral("customerdocs"), QStringLiteral("statistics")};
    QHash<QString, QString> sources;
    for (const QString& f : folders)
        for (QDirIterator it(sourceDir + QLatin1Char('/') + f, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                sources.insert(QDir(sourceDir).relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
        }
    static const QRegularExpression call(
        QStringLiteral(R"((?<![\w:.>])(?:ui::)?(showMsg|askYesNo|askDestroying|askYesNoCancel|showError)\s*\()"));
    static const QRegularExpression name(QStringLiteral(R"(^\s*(?:[\w]+(?:\.|->))*(\w+)\s*$)"));
    QList<MessageCall> calls;
    for (auto file = sources.cbegin(); file != sources.cend(); ++file) {
        const QString& src = file.value();
        for (auto it = call.globalMatch(src); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype lineStart = src.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
            const QString before = src.mid(lineStart, m.capturedStart() - lineStart);
            if (before.contains(QRegularExpression(QStringLiteral(R"(\b(void|bool|int)\s*$)"))))
                continue;   // the helper's own declaration or definition
            MessageCall c;
            c.where = QStringLiteral("%1:%2").arg(file.key()).arg(src.left(m.capturedStart()).count(QLatin1Char('\n')) + 1);
            c.question = m.captured(1).startsWith(QStringLiteral("ask"));
            const QString arg = firstArgument(src, m.capturedEnd() - 1);
            c.keys = keysOf(literals(arg));
            // A name (or a choice of names, "a ? x : y"): the literals assigned to it, in
            // this file before the call or its header (a local, a constant, a parameter's
            // default), or anywhere for a member (a spec's field).
            static const QRegularExpression choice(QStringLiteral(R"(\?|(?<!:):(?!:))"));
            for (const QString& part : c.keys.isEmpty() ? arg.split(choice) : QStringList()) {
                const QRegularExpressionMatch n = name.match(part);
                if (!n.hasMatch())
                    continue;
                const QString field = QRegularExpression::escape(n.captured(1));
                const bool member = part.contains(QLatin1Char('.')) || part.contains(QStringLiteral("->")) ||
                                    field.startsWith(QStringLiteral("m_"));
                const auto look = [&](const QRegularExpression& assigned, const QString& text, qsizetype from,
                                      qsizetype until) {
                    for (auto a = assigned.globalMatch(text.left(until), from); a.hasNext();)
                        for (const QString& k : keysOf(literals(statementAt(text, a.next().capturedStart()))))
                            if (!c.keys.contains(k))
                                c.keys << k;
                };
                if (member) {
                    const QRegularExpression set(QStringLiteral(R"((?:\.|\b)%1\s*=(?!=))").arg(field));
                    for (const QString& text : std::as_const(sources))
                        look(set, text, 0, text.size());
                    continue;
                }
                const qsizetype before = c.keys.size();
                const QRegularExpression set(QStringLiteral(R"(\b%1\s*(?:=(?!=)|\(|\{))").arg(field));
                look(set, src, std::max<qsizetype>(0, m.capturedStart() - 3000), m.capturedStart());
                if (c.keys.size() == before)
                    look(set, src, 0, m.capturedStart());
                if (c.keys.size() == before && file.key().endsWith(QStringLiteral(".cpp"))) {
                    const QString header = sources.value(file.key().chopped(4) + QStringLiteral(".h"));
                    look(set, header, 0, header.size());
                }
            }
            calls << c;
        }
    }
    std::sort(calls.begin(), calls.end(), [](const MessageCall& a, const MessageCall& b) { return a.where < b.where; });
    return calls;
}

} // namespace shell_test
