#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

// File transfer with an FTP server and form posts to an HTTP service, on libcurl.
// Each call waits for its operation, as the windows expect, but never for longer
// than the time-outs allow: the transfer runs on a worker thread while the window
// keeps painting, and a progress window (with 取消) appears when it takes a moment.
// Nothing here knows the shop: the callers say what a failure means to the operator.
namespace net {

struct FtpSite {
    QString host;
    QString user;
    QString password;
    QString port;     // as stored; must be a number from 1 to 65535
    QString folder;   // remote folder relative to the login folder; "" for the login folder
};

struct Options {
    int connectSeconds = 15;   // to reach the server and log in
    int stallSeconds = 30;     // a transfer or an answer that does not move for this long fails
    int totalSeconds = 0;      // a bound on the whole operation; 0 = none beyond the two above
    QString progressText;      // the progress window's text; "" shows none
};

// What kind of failure, so a caller can head its message with what went wrong.
enum class Failure {
    None,
    Settings,    // the host, port or a name cannot be used as given
    Connect,     // the server was not found, did not answer or refused the connection
    Login,       // the server refused the user name or password
    Folder,      // the folder on the server does not exist or may not be entered
    NoFile,      // the file is not on the server
    Denied,      // the server refused to store, read or delete (no right, no space, bad name)
    Transfer,    // the transfer broke off or timed out after the login
    Local,       // the file on this machine could not be read or written
    Cancelled,   // the operator cancelled
    Other,
};

struct Result {
    bool ok = false;
    Failure failure = Failure::None;
    QString error;     // why it failed, in Chinese (empty when ok); never the library's
                       // or the server's English
    long status = 0;   // the last FTP reply code or the HTTP status, when one came
    QByteArray body;   // the HTTP reply
    // The request went out whole and no answer came (it timed out, or the connection
    // was dropped, after it): the server may have acted on it all the same.
    bool unanswered = false;
};

// Stores a local file on the server under remoteName (in the site's folder). A
// transfer that fails after it began leaves no partial file on the server.
Result ftpUpload(const FtpSite& site, const QString& localFile, const QString& remoteName, const Options& opt = {});
// Fetches remoteName into localFile. The file is written under a temporary name and
// takes its place only when complete: a failed transfer leaves nothing new on disk
// and an older file of that name as it was.
Result ftpDownload(const FtpSite& site, const QString& remoteName, const QString& localFile, const Options& opt = {});
Result ftpDelete(const FtpSite& site, const QString& remoteName, const Options& opt = {});
// The names in the site's folder.
Result ftpList(const FtpSite& site, QStringList& names, const Options& opt = {});

using FormFields = QList<QPair<QString, QString>>;
// Form-encodes from UTF-8: A-Z a-z 0-9 * - . _ stay, a blank becomes "+", every other
// byte "%XX" (upper-case hex). Fields are joined by "&" in the order given.
QByteArray formEncode(const FormFields& fields);
// POSTs the fields as application/x-www-form-urlencoded and reads the reply. An
// HTTP error status (400 and above) is a failure; the reply body is kept either way.
// A request sent whole that got no answer is a failure marked `unanswered`.
Result httpPostForm(const QString& url, const FormFields& fields, const Options& opt = {});

} // namespace net
