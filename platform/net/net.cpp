/*
 * Moves files to and from an FTP server, deletes and lists them there, and posts HTTP forms,
 * through libcurl. A public call checks its input and builds the address, then runs a lambda under
 * runWithProgress(): it sets up an Easy, performs the transfer and lets finish() make the Result.
 * Two objects are shared with curl's callbacks meanwhile: Progress carries the byte counts out and
 * the cancel request in, and Easy gathers the FTP replies from which describe() picks the reason
 * for a failure. The lambdas hold locals by reference, so runWithProgress() must not return before
 * they are done.
 */
#include "platform/net/net.h"
#include "platform/net/runner.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <cctype>
#include <memory>
#include <mutex>

namespace net {

namespace {

// curl_global_init() has to run once before the first handle is made, and transfers may start on
// several threads; call_once makes the late ones wait for it.
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns one curl handle and the lists lent to it. curl keeps plain pointers to errbuf, to the lists
// and, after login(), to the object itself, so an Easy must stay in place until the transfer is
// over; copying would also free the handle twice.
struct Easy {
    CURL* h = nullptr;
    curl_slist* quote = nullptr;
    curl_slist* headers = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {};
    // What the FTP server answered: whether the login went through, and the last
    // complete reply, whose code and text tell a missing file from a forbidden one.
    bool loggedIn = false;
    int replyCode = 0;
    QByteArray replyText;
    QString folder;   // the site's folder, to name it in a message
    Easy()
    {
        globalInit();
        h = curl_easy_init();
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);   // time-outs on a worker thread
    }
    // A list that was not used is null, which curl_slist_free_all() accepts.
    ~Easy()
    {
        curl_slist_free_all(quote);
        curl_slist_free_all(headers);
        curl_easy_cleanup(h);
    }
    Easy(const Easy&) = delete;
    Easy& operator=(const Easy&) = delete;
};

// curl calls this during the transfer. A total of 0 means curl does not know it yet and must not
// replace a known one, such as the file size ftpUpload() sets beforehand. A non-zero return stops
// the transfer with CURLE_ABORTED_BY_CALLBACK, which describe() reports as cancelled.
int onProgress(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* pr = static_cast<Progress*>(p);
    if (ultotal > 0 || ulnow > 0) {
        pr->done = ulnow;
        if (ultotal > 0)
            pr->total = ultotal;
    } else {
        pr->done = dlnow;
        if (dltotal > 0)
            pr->total = dltotal;
    }
    return pr->cancelled ? 1 : 0;
}

// curl keeps the address of pr, so pr has to outlive the transfer.
void applyOptions(Easy& e, const Options& opt, Progress& pr)
{
    curl_easy_setopt(e.h, CURLOPT_CONNECTTIMEOUT, long(opt.connectSeconds));
    // A stalled transfer: less than one byte a second for the whole stall time.
    curl_easy_setopt(e.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e.h, CURLOPT_LOW_SPEED_TIME, long(opt.stallSeconds));
    // Covers the wait for an answer to an FTP command, when no data is due to flow.
    curl_easy_setopt(e.h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(opt.stallSeconds));
    // With 0 the option is left alone, and curl then sets no limit on the whole transfer.
    if (opt.totalSeconds > 0)
        curl_easy_setopt(e.h, CURLOPT_TIMEOUT, long(opt.totalSeconds));
    // curl leaves progress calls off by default; without this line cancelling would have no
    // effect.
    curl_easy_setopt(e.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e.h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e.h, CURLOPT_XFERINFODATA, &pr);
}

// Gets the server's lines one at a time, without a closing zero. "550 No such file" sets code 550
// and the text behind it, while "230-Welcome" is passed over until the closing "230 " line, which
// marks the login. The full size must be returned, or curl breaks off the transfer.
size_t onReply(char* buf, size_t size, size_t n, void* p)
{
    auto* e = static_cast<Easy*>(p);
    const QByteArray line = QByteArray(buf, qsizetype(size * n)).trimmed();
    // The last line of a reply is "ddd text"; lines of a longer one are "ddd-text" or plain.
    if (line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1])) &&
        std::isdigit(uchar(line[2])) && (line.size() == 3 || line[3] == ' ')) {
        e->replyCode = line.left(3).toInt();
        e->replyText = line.mid(4);
        if (e->replyCode == 230)
            e->loggedIn = true;
    }
    return size * n;
}

// A refusal the server gives for want of a right rather than of a file: servers say
// so in their own words, "Permission denied", "Not enough privileges", "Access is denied".
bool forbidden(const Easy& e)
{
    // The words are needed because the code alone does not decide: "550 Permission denied" and
    // "550 No such file" differ in nothing else.
    const QByteArray t = e.replyText.toLower();
    for (const char* w : {"permission", "privilege", "denied", "not allowed", "forbidden", "access"})
        if (t.contains(w))
            return true;
    return false;
}

// A failure in Chinese: what failed, then why. Neither curl's nor the server's own
// text is shown: the clerk reads no English, and the cases that matter are told here.
Result describe(CURLcode rc, const Easy& e, const QString& what)
{
    Failure kind = Failure::Other;
    QString reason;
    const QString folder = e.folder.isEmpty() ? QStringLiteral("（登录文件夹）") : QStringLiteral("“") + e.folder + QStringLiteral("”");
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        kind = Failure::Connect;
        reason = QStringLiteral("找不到服务器（服务器地址不正确或网络不通）");
        break;
    case CURLE_COULDNT_CONNECT:
        kind = Failure::Connect;
        reason = QStringLiteral("无法连接服务器（服务器没有开启或拒绝连接）");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        // Before the login a time-out counts as a failed connection, after it as a broken
        // transfer. httpPostForm() does not call login(), so loggedIn stays false there and its
        // time-outs come out as Connect.
        kind = e.loggedIn ? Failure::Transfer : Failure::Connect;
        reason = e.loggedIn ? QStringLiteral("操作超时，服务器长时间没有应答") : QStringLiteral("连接超时，服务器没有应答");
        break;
    case CURLE_LOGIN_DENIED:
        kind = Failure::Login;
        reason = QStringLiteral("用户名或密码错误");
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        kind = Failure::Cancelled;
        reason = QStringLiteral("操作已取消");
        break;
    case CURLE_REMOTE_ACCESS_DENIED:   // the folder could not be entered
        kind = Failure::Folder;
        reason = forbidden(e) ? QStringLiteral("没有权限进入服务器上的文件夹") + folder
                              : QStringLiteral("服务器上没有文件夹") + folder;
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        kind = forbidden(e) ? Failure::Denied : Failure::NoFile;
        reason = forbidden(e) ? QStringLiteral("没有读取这个文件的权限") : QStringLiteral("服务器上没有这个文件");
        break;
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_DISK_FULL:
        kind = Failure::Denied;
        // The codes are tested before the wording: "553 File name not allowed" contains "not
        // allowed" and would otherwise be told as a missing right.
        if (rc == CURLE_REMOTE_DISK_FULL || e.replyCode == 452 || e.replyCode == 552)
            reason = QStringLiteral("服务器空间不足");
        else if (e.replyCode == 553)
            reason = QStringLiteral("服务器不接受这个文件名");
        else if (forbidden(e) || e.replyCode == 532)
            reason = QStringLiteral("没有在服务器上写入文件的权限");
        else
            reason = QStringLiteral("服务器拒绝保存文件");
        break;
    case CURLE_QUOTE_ERROR:   // a command of ours, the deletion
        // Here the wording goes first, as 550 is sent for both cases: "550 Permission denied"
        // gives Denied, another 550 gives NoFile, and the rest show their code.
        kind = forbidden(e) ? Failure::Denied : (e.replyCode == 550 ? Failure::NoFile : Failure::Other);
        reason = forbidden(e) ? QStringLiteral("没有删除这个文件的权限")
                 : e.replyCode == 550 ? QStringLiteral("服务器上没有这个文件")
                                      : QStringLiteral("服务器拒绝执行操作（应答代码 %1）").arg(e.replyCode);
        break;
    case CURLE_WRITE_ERROR:
        kind = Failure::Local;
        reason = QStringLiteral("无法写入本机文件（磁盘已满或没有权限）");
        break;
    case CURLE_READ_ERROR:
        kind = Failure::Local;
        reason = QStringLiteral("无法读取本机文件");
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        // A partial file proves that data was flowing, so it counts as Transfer even without a
        // login seen, as on HTTP.
        kind = e.loggedIn || rc == CURLE_PARTIAL_FILE ? Failure::Transfer : Failure::Connect;
        reason = QStringLiteral("传输中断（网络或服务器断开了连接）");
        break;
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        kind = Failure::Transfer;
        reason = QStringLiteral("无法建立数据连接（可能被防火墙阻止）");
        break;
    case CURLE_WEIRD_SERVER_REPLY:
        kind = e.loggedIn ? Failure::Other : Failure::Connect;
        reason = QStringLiteral("服务器的应答无法识别（可能不是FTP服务器）");
        break;
    case CURLE_OUT_OF_MEMORY:
        reason = QStringLiteral("内存不足");
        break;
    default:
        reason = QStringLiteral("网络错误（错误代码 %1）").arg(int(rc));
        break;
    }
    // The message reads "what：reason". ok is left to finish().
    Result r;
    r.failure = kind;
    r.error = what + QStringLiteral("：") + reason;
    return r;
}

// For failures found outside curl: bad settings and local files.
Result failed(Failure kind, const QString& error)
{
    Result r;
    r.failure = kind;
    r.error = error;
    return r;
}

// A host name or address, nothing that would change the meaning of the address.
bool plainHost(const QString& host)
{
    if (host.isEmpty())
        return false;
    // '/', '@', '?', '#' and '%' do not pass, so the host cannot bring a path or user name of its
    // own into the address. ':' and the brackets are there for IPv6 addresses.
    for (QChar c : host)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_') ||
              c == QLatin1Char(':') || c == QLatin1Char('[') || c == QLatin1Char(']')))
            return false;
    return true;
}

// FTP commands end at a line break, so one inside a name or password would cut the command short
// and start another.
bool lineSafe(const QString& s)
{
    return !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n'));
}

// ftp://host:port/folder/ with every path segment percent-encoded from UTF-8.
bool folderUrl(const FtpSite& site, QByteArray& url, QString& error)
{
    const QString host = site.host.trimmed();
    if (!plainHost(host)) {
        error = QStringLiteral("FTP服务器地址不正确：") + host;
        return false;
    }
    bool ok = false;
    // An empty or non-numeric port leaves ok false; "0" and "70000" fail on the range.
    const uint port = site.port.trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        error = QStringLiteral("FTP端口号不正确：") + site.port;
        return false;
    }
    if (!lineSafe(site.folder) || !lineSafe(site.user) || !lineSafe(site.password)) {
        error = QStringLiteral("FTP参数含有换行符");
        return false;
    }
    url = "ftp://" + host.toUtf8() + ':' + QByteArray::number(port) + '/';
    const QStringList segs = site.folder.trimmed().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& s : segs)
        url += QUrl::toPercentEncoding(s) + '/';
    return true;
}

bool fileUrl(const FtpSite& site, const QString& name, QByteArray& url, QString& error)
{
    if (!folderUrl(site, url, error))
        return false;
    // A '/' would lead into another folder. Other special characters are fine, as encoding turns
    // "a#1.txt" into "a%231.txt" and the '#' does not cut the address.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !lineSafe(name)) {
        error = QStringLiteral("文件名不正确：") + name;
        return false;
    }
    url += QUrl::toPercentEncoding(name);
    return true;
}

// Call it before the transfer: it also connects onReply(), without which describe() has no reply
// to judge by. User and password go in as options, not in the address, so they need no encoding;
// curl copies both strings, so the local arrays may go.
void login(Easy& e, const FtpSite& site)
{
    e.folder = site.folder.trimmed();
    curl_easy_setopt(e.h, CURLOPT_HEADERFUNCTION, onReply);
    curl_easy_setopt(e.h, CURLOPT_HEADERDATA, &e);
    const QByteArray user = site.user.toUtf8(), pwd = site.password.toUtf8();
    curl_easy_setopt(e.h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(e.h, CURLOPT_PASSWORD, pwd.constData());
}

// Must run while the handle still exists, as the status is read from it. ok is set after
// describe(), which builds a fresh Result. For HTTP, CURLE_OK says only that an answer came;
// httpPostForm() looks at the status itself.
Result finish(CURLcode rc, Easy& e, const QString& what)
{
    Result r;
    if (rc != CURLE_OK)
        r = describe(rc, e, what);
    r.ok = rc == CURLE_OK;
    curl_easy_getinfo(e.h, CURLINFO_RESPONSE_CODE, &r.status);
    return r;
}

// readFailed is kept because curl reports an aborted read like a cancelled transfer; the flag lets
// ftpUpload() tell the two apart.
struct Upload {
    QFile file;
    bool readFailed = false;
};

// Returning 0 at the end of the file tells curl that the data is complete.
size_t readFile(char* buf, size_t size, size_t n, void* p)
{
    auto* u = static_cast<Upload*>(p);
    const qint64 got = u->file.read(buf, qint64(size * n));
    if (got < 0) {
        u->readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(got);
}

// Any count other than the one handed in makes curl stop with CURLE_WRITE_ERROR, so a full disk
// ends the download as a Local failure.
size_t writeSave(char* buf, size_t size, size_t n, void* p)
{
    auto* f = static_cast<QSaveFile*>(p);
    const qint64 len = qint64(size * n);
    return f->write(buf, len) == len ? size * n : 0;
}

// Gathers a reply in memory, for the folder listing and the answer to a form.
size_t writeBytes(char* buf, size_t size, size_t n, void* p)
{
    static_cast<QByteArray*>(p)->append(buf, qsizetype(size * n));
    return size * n;
}

// Removes a file from the server: DELE, with the path relative to the login folder.
Result deleteRemote(const FtpSite& site, const QString& remoteName, const Options& opt, Progress& pr)
{
    QByteArray url;
    QString error;
    if (!folderUrl(site, url, error))
        return failed(Failure::Settings, error);
    if (remoteName.isEmpty() || remoteName.contains(QLatin1Char('/')) || !lineSafe(remoteName))
        return failed(Failure::Settings, QStringLiteral("文件名不正确：") + remoteName);
    // No progress display is started in here, so the function serves both ftpDelete() and the
    // clean-up inside ftpUpload(), which is already running under one.
    Easy e;
    applyOptions(e, opt, pr);
    login(e, site);
    // The folder is entered through the address; the command runs after that.
    QStringList segs = site.folder.trimmed().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    segs.append(remoteName);
    // curl sends CURLOPT_QUOTE commands right after the login, from the login folder, so the whole
    // path is needed: folder "a/b" and file "x.txt" give "DELE a/b/x.txt". It goes out as plain
    // UTF-8, since percent-encoding belongs to addresses. The list takes its own copy of the
    // string.
    e.quote = curl_slist_append(e.quote, ("DELE " + segs.join(QLatin1Char('/')).toUtf8()).constData());
    curl_easy_setopt(e.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(e.h, CURLOPT_QUOTE, e.quote);
    // Nothing is to be transferred; without this curl would go on to list the folder.
    curl_easy_setopt(e.h, CURLOPT_NOBODY, 1L);
    return finish(curl_easy_perform(e.h), e, QStringLiteral("删除文件失败"));
}

} // namespace

Result ftpUpload(const FtpSite& site, const QString& localFile, const QString& remoteName, const Options& opt)
{
    QByteArray url;
    QString error;
    if (!fileUrl(site, remoteName, url, error))
        return failed(Failure::Settings, error);
    Upload up;
    up.file.setFileName(localFile);
    if (!up.file.open(QIODevice::ReadOnly))
        return failed(Failure::Local, QStringLiteral("无法读取本机文件：") + localFile);
    Progress pr;
    // Known before the first callback, so the progress has a total from the start.
    pr.total = up.file.size();
    Result r;
    bool started = false;
    runWithProgress(opt.progressText, pr, [&] {
        Easy e;
        applyOptions(e, opt, pr);
        login(e, site);
        curl_easy_setopt(e.h, CURLOPT_URL, url.constData());
        curl_easy_setopt(e.h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(e.h, CURLOPT_READFUNCTION, readFile);
        curl_easy_setopt(e.h, CURLOPT_READDATA, &up);
        curl_easy_setopt(e.h, CURLOPT_INFILESIZE_LARGE, curl_off_t(up.file.size()));
        const CURLcode rc = curl_easy_perform(e.h);
        r = finish(rc, e, QStringLiteral("上传文件失败"));
        // Replaces the "cancelled" that finish() made of the aborted read.
        if (up.readFailed)
            r = failed(Failure::Local, QStringLiteral("上传文件失败：无法读取本机文件 ") + localFile);
        // Data went out only after the server had begun the file: a broken transfer
        // left a piece of it there.
        started = up.file.pos() > 0;
        if (!r.ok && started) {
            // Take the broken file off the server again, on a connection of its own.
            Options quick = opt;
            // The user is waiting for a failure message, so the clean-up gets ten seconds at most:
            // a limit of 30 becomes 10, one of 5 stays.
            quick.connectSeconds = qMin(opt.connectSeconds, 10);
            quick.stallSeconds = qMin(opt.stallSeconds, 10);
            // A Progress of its own, because after a cancel pr still carries the request and would
            // stop the deletion as well. The outcome is ignored: r keeps the reason the upload
            // failed.
            Progress none;
            deleteRemote(site, remoteName, quick, none);
        }
    });
    return r;
}

Result ftpDownload(const FtpSite& site, const QString& remoteName, const QString& localFile, const Options& opt)
{
    QByteArray url;
    QString error;
    if (!fileUrl(site, remoteName, url, error))
        return failed(Failure::Settings, error);
    Progress pr;
    Result r;
    runWithProgress(opt.progressText, pr, [&] {
        // QSaveFile writes to a temporary file and puts it in place of localFile on commit().
        // Opening it first means that a folder without write access is noticed before the server
        // is contacted.
        QSaveFile out(localFile);
        if (!out.open(QIODevice::WriteOnly)) {
            r = failed(Failure::Local, QStringLiteral("无法写入本机文件：") + localFile);
            return;
        }
        Easy e;
        applyOptions(e, opt, pr);
        login(e, site);
        curl_easy_setopt(e.h, CURLOPT_URL, url.constData());
        curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, writeSave);
        curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &out);
        r = finish(curl_easy_perform(e.h), e, QStringLiteral("下载文件失败"));
        // commit() can still fail after a complete download, so success counts only once it has
        // returned true.
        if (r.ok && !out.commit())
            r = failed(Failure::Local, QStringLiteral("无法写入本机文件：") + localFile);
        else if (!r.ok)
            out.cancelWriting();   // the temporary file goes; an older file stays as it was
    });
    return r;
}

Result ftpDelete(const FtpSite& site, const QString& remoteName, const Options& opt)
{
    // The checks of site and name happen in deleteRemote(), so here even a bad setting is found
    // under the progress display.
    Progress pr;
    Result r;
    runWithProgress(opt.progressText, pr, [&] { r = deleteRemote(site, remoteName, opt, pr); });
    return r;
}

Result ftpList(const FtpSite& site, QStringList& names, const Options& opt)
{
    // Emptied before the checks, so a failed call leaves no names from an earlier one.
    names.clear();
    QByteArray url;
    QString error;
    if (!folderUrl(site, url, error))
        return failed(Failure::Settings, error);
    Progress pr;
    Result r;
    QByteArray listing;
    runWithProgress(opt.progressText, pr, [&] {
        Easy e;
        applyOptions(e, opt, pr);
        login(e, site);
        curl_easy_setopt(e.h, CURLOPT_URL, url.constData());
        // Asks for bare names, one to a line, instead of the long listing whose layout differs
        // between servers.
        curl_easy_setopt(e.h, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, writeBytes);
        curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &listing);
        r = finish(curl_easy_perform(e.h), e, QStringLiteral("读取文件列表失败"));
    });
    if (r.ok)
        for (const QByteArray& line : listing.split('\n')) {
            // Servers end lines with "\r\n", and trimmed() takes off the '\r'.
            // "a.txt\r\nb.txt\r\n" splits into three pieces, the last one empty, and gives two
            // names.
            const QString name = QString::fromUtf8(line).trimmed();
            if (!name.isEmpty())
                names.append(name);
        }
    return r;
}

// Builds an application/x-www-form-urlencoded body in the order of the fields, repeated names
// included. The pair "a b" and "中" becomes "a+b=%E4%B8%AD".
QByteArray formEncode(const FormFields& fields)
{
    auto enc = [](const QString& s) {
        QByteArray out;
        const QByteArray utf8 = s.toUtf8();
        static const char hex[] = "0123456789ABCDEF";
        for (char ch : utf8) {
            // char may be signed, and a negative value would index hex out of range. As unsigned,
            // byte E4 gives hex[14] and hex[4], "E4".
            const auto c = static_cast<unsigned char>(ch);
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
                c == '.' || c == '_')
                out += char(c);
            else if (c == ' ')
                out += '+';
            else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        return out;
    };
    QByteArray body;
    for (const auto& f : fields) {
        if (!body.isEmpty())
            body += '&';
        body += enc(f.first) + '=' + enc(f.second);
    }
    return body;
}

Result httpPostForm(const QString& url, const FormFields& fields, const Options& opt)
{
    const QByteArray u = url.toUtf8();
    // curl does not copy what CURLOPT_POSTFIELDS points to, so body has to live until the transfer
    // is over.
    const QByteArray body = formEncode(fields);
    Progress pr;
    Result r;
    runWithProgress(opt.progressText, pr, [&] {
        Easy e;
        applyOptions(e, opt, pr);
        QByteArray reply;
        curl_easy_setopt(e.h, CURLOPT_URL, u.constData());
        curl_easy_setopt(e.h, CURLOPT_POST, 1L);
        curl_easy_setopt(e.h, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(e.h, CURLOPT_POSTFIELDSIZE, long(body.size()));
        e.headers = curl_slist_append(e.headers, "Content-Type: application/x-www-form-urlencoded");
        // A header without a value removes it. curl could otherwise send "Expect: 100-continue"
        // with a larger body and hold the body back while waiting for the server's consent.
        e.headers = curl_slist_append(e.headers, "Expect:");
        curl_easy_setopt(e.h, CURLOPT_HTTPHEADER, e.headers);
        curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, writeBytes);
        curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &reply);
        const CURLcode rc = curl_easy_perform(e.h);
        r = finish(rc, e, QStringLiteral("发送失败"));
        // Kept on failure too, so the caller can read what the server sent with an error status.
        r.body = reply;
        curl_off_t uploaded = 0;
        curl_easy_getinfo(e.h, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        // The whole body went out and no status came back, so the server may have acted on the
        // request and sending it again could do the work twice. With a body of 120 bytes, 120
        // uploaded sets the flag and 60 leaves a plain failure. An empty body is left out, as 0 of
        // 0 proves nothing was sent.
        if ((rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_GOT_NOTHING || rc == CURLE_RECV_ERROR) && r.status == 0 &&
            !body.isEmpty() && uploaded == curl_off_t(body.size())) {
            r.unanswered = true;
            r.error = QStringLiteral("服务器没有应答（请求已发出）");
        }
        // curl counts a 404 or 500 as a finished transfer, so it is turned into a failure here.
        // Redirects are not followed, and a 302 stays ok with its status for the caller to see.
        if (r.ok && r.status >= 400) {
            r.ok = false;
            r.failure = Failure::Other;
            r.error = QStringLiteral("发送失败：服务器返回错误 HTTP ") + QString::number(r.status);
        }
    });
    return r;
}

} // namespace net
