// .xls (BIFF) workbooks through libfreexl.
//
// The library reads past its own buffers on some damaged files, so it never runs
// in the program's process: a forked child parses the workbook and sends the
// cells back through a pipe. A child that dies, hangs or talks nonsense is a
// file that is no workbook; the program goes on.
#include "platform/db/dberror.h"
#include "platform/db/value.h"
#include "platform/excel/reader_parts.h"
#include "platform/excel/workbook.h"
#include "platform/excel/xls_biff.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace excel::detail {

namespace {

// Longest a workbook may take to parse before the child is given up.
constexpr int kParseSeconds = 120;
// Largest file whose formula records are read (the whole file is held in memory).
constexpr qint64 kMaxFormulaScan = 256 << 20;

// A BIFF workbook encrypted with a password has its FILEPASS record right after
// the BOF record of the workbook globals; the library does not always say so.
bool hasFilePass(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.read(4 << 20);
    for (const char* bof : {"\x09\x08\x10\x00\x00\x06\x05\x00", "\x09\x08\x08\x00\x00\x05\x05\x00"}) {
        const QByteArray sig(bof, 8);
        const int at = b.indexOf(sig);
        if (at < 0)
            continue;
        const int next = at + 4 + (uchar(b[at + 2]) | uchar(b[at + 3]) << 8);
        if (next + 1 < b.size() && b[next] == '\x2f' && b[next + 1] == '\0')
            return true;
    }
    return false;
}

// What the child says. Every message starts with one status byte; cells follow as
// row (4 bytes), column (4), kind (1) and payload, until a row of 0xFFFFFFFF.
enum Status : char { Ok = 'K', NotWorkbook = 'N', Encrypted = 'E', TooLarge = 'L' };
enum CellKind : char { Int = 'i', Real = 'r', Text = 't', DateTime = 'd', Unresolved = 'u' };

// The child's side: plain C calls only, buffered writes to the pipe.
class Out {
public:
    explicit Out(int fd) : m_fd(fd) {}
    ~Out() { flush(); }
    void put(const void* p, size_t n)
    {
        const char* c = static_cast<const char*>(p);
        while (n > 0) {
            size_t k = std::min(n, sizeof m_buf - m_len);
            std::memcpy(m_buf + m_len, c, k);
            m_len += k;
            c += k;
            n -= k;
            if (m_len == sizeof m_buf)
                flush();
        }
    }
    void flush()
    {
        size_t done = 0;
        while (done < m_len) {
            ssize_t w = ::write(m_fd, m_buf + done, m_len - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                _exit(3);
            done += size_t(w);
        }
        m_len = 0;
    }

private:
    int m_fd;
    char m_buf[65536];
    size_t m_len = 0;
};

// Writes one cell: its place, its kind and its text.
void putCell(Out& out, const RawCell& cell)
{
    const quint32 r = quint32(cell.row), c = quint32(cell.col);
    out.put(&r, 4);
    out.put(&c, 4);
    const char kind = cell.unresolved ? Unresolved : Text;
    out.put(&kind, 1);
    if (cell.unresolved)
        return;
    const QByteArray t = cell.text.toUtf8();
    const quint32 n = quint32(t.size());
    out.put(&n, 4);
    out.put(t.constData(), n);
}

// The workbook stream of the file, when it is small enough to hold.
bool readStream(const char* path, QByteArray& stream)
{
    QFile f(QFile::decodeName(path));
    return f.size() <= kMaxFormulaScan && f.open(QIODevice::ReadOnly) && xlsWorkbookStream(f.readAll(), stream);
}

void parseInChild(const char* path, int fd)
{
    Out out(fd);
    auto status = [&out](char s) { out.put(&s, 1); };
    auto end = [&out] {
        const quint32 end = 0xFFFFFFFFu;
        out.put(&end, 4);
    };
    const void* h = nullptr;
    unsigned int info = 0;
    unsigned int rows = 0;
    unsigned short cols = 0;
    const bool opened = freexl_open(path, &h) == FREEXL_OK;
    if (opened && freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        status(Encrypted);
    } else if (!opened || freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0 ||
               freexl_select_active_worksheet(h, 0) != FREEXL_OK ||
               freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
        // The library gives up on some sound workbooks (an empty text in the
        // shared-string table is enough): their records are read here instead.
        QByteArray stream;
        RawCells cells;
        const XlsCells read = readStream(path, stream) ? xlsPlainCells(stream, cells) : XlsCells::NotWorkbook;
        if (read == XlsCells::TooLarge) {
            status(TooLarge);
        } else if (read != XlsCells::Read || !xlsFormulaCells(stream, cells)) {
            status(NotWorkbook);
        } else {
            status(Ok);
            for (const RawCell& c : cells)
                putCell(out, c);
            end();
        }
    } else if (rows > unsigned(kMaxRows) || cols > unsigned(kMaxCols) || qint64(rows) * cols > kMaxGridCells) {
        status(TooLarge);
    } else {
        status(Ok);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned int c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, (unsigned short)c, &v) != FREEXL_OK)
                    continue;
                char kind;
                switch (v.type) {
                case FREEXL_CELL_INT: kind = Int; break;
                case FREEXL_CELL_DOUBLE: kind = Real; break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_TIME: kind = Text; break;
                case FREEXL_CELL_DATETIME: kind = DateTime; break;
                default: continue;
                }
                if ((kind == Text || kind == DateTime) && !v.value.text_value)
                    continue;
                out.put(&r, 4);
                out.put(&c, 4);
                out.put(&kind, 1);
                if (kind == Int) {
                    qint64 i = v.value.int_value;
                    out.put(&i, 8);
                } else if (kind == Real) {
                    out.put(&v.value.double_value, 8);
                } else {
                    quint32 n = quint32(std::strlen(v.value.text_value));
                    out.put(&n, 4);
                    out.put(v.value.text_value, n);
                }
            }
        }
        // The library leaves formula cells empty: their saved results come from the
        // records themselves.
        RawCells formulas;
        QByteArray stream;
        if (readStream(path, stream))
            xlsFormulaCells(stream, formulas);
        for (const RawCell& fc : formulas)
            if (unsigned(fc.row) < rows && unsigned(fc.col) < cols)
                putCell(out, fc);
        end();
    }
    out.flush();
    if (h)
        freexl_close(h);
}

// Reads everything the child writes, within the deadline. False on timeout.
bool readAllFrom(int fd, QByteArray& data, const QDeadlineTimer& deadline)
{
    char buf[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        int rc = ::poll(&p, 1, int(std::min<qint64>(left, 1000)));
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc < 0)
            return false;
        if (rc == 0)
            continue;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        data.append(buf, qsizetype(n));
    }
}

// Decodes the child's cells. False when the message is cut short or malformed.
bool decode(const QByteArray& data, RawCells& out)
{
    qsizetype at = 1;
    auto take = [&](void* p, qsizetype n) {
        if (at + n > data.size())
            return false;
        std::memcpy(p, data.constData() + at, size_t(n));
        at += n;
        return true;
    };
    for (;;) {
        quint32 r, c;
        char kind;
        if (!take(&r, 4))
            return false;
        if (r == 0xFFFFFFFFu)
            return true;
        if (!take(&c, 4) || !take(&kind, 1) || r >= quint32(kMaxRows) || c >= quint32(kMaxCols))
            return false;
        QString text;
        if (kind == Int) {
            qint64 i;
            if (!take(&i, 8))
                return false;
            text = QString::number(i);
        } else if (kind == Real) {
            double d;
            if (!take(&d, 8))
                return false;
            text = db::numberToText(d);
        } else if (kind == Text || kind == DateTime) {
            quint32 n;
            if (!take(&n, 4) || qsizetype(n) > data.size() - at)
                return false;
            text = QString::fromUtf8(data.constData() + at, qsizetype(n));
            at += n;
            if (kind == DateTime && text.endsWith(QLatin1String(" 00:00:00")))
                text.chop(9);
        } else if (kind == Unresolved) {
            out.push_back({int(r), int(c), QString(), true});
            continue;
        } else {
            return false;
        }
        if (!text.isEmpty())
            out.push_back({int(r), int(c), std::move(text)});
    }
}

} // namespace

void readXls(const QString& file, RawCells& out)
{
    if (hasFilePass(file))
        throw db::DbError(msgEncrypted(file));
    const QByteArray path = QFile::encodeName(file);

    int fds[2];
    if (::pipe(fds) != 0)
        throw db::DbError(msgNotWorkbook(file));
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw db::DbError(msgNotWorkbook(file));
    }
    if (pid == 0) {
        ::close(fds[0]);
        parseInChild(path.constData(), fds[1]);
        _exit(0);
    }
    ::close(fds[1]);
    QByteArray data;
    const bool finished = readAllFrom(fds[0], data, QDeadlineTimer(kParseSeconds * 1000));
    ::close(fds[0]);
    if (!finished)
        ::kill(pid, SIGKILL);
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    const bool clean = finished && WIFEXITED(st) && WEXITSTATUS(st) == 0;

    if (!clean || data.isEmpty())
        throw db::DbError(msgNotWorkbook(file));
    switch (data.at(0)) {
    case Ok:
        break;
    case Encrypted:
        throw db::DbError(msgEncrypted(file));
    case TooLarge:
        throw db::DbError(msgTooLarge(file));
    default:
        throw db::DbError(msgNotWorkbook(file));
    }
    RawCells cells;
    if (!decode(data, cells))
        throw db::DbError(msgNotWorkbook(file));
    out.insert(out.end(), std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end()));
}

} // namespace excel::detail
