#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// Debian's own print service (cupsd), started for a test with a configuration folder
// of its own on a free loopback port, and stopped with it. Meanwhile libcups of this
// thread, and so Qt's printing and the program's questions to the service, talk to it.
// When it cannot start (not installed, no right to run it) `skipReason()` says why.
class LocalPrintService {
public:
    LocalPrintService();
    ~LocalPrintService();
    LocalPrintService(const LocalPrintService&) = delete;
    LocalPrintService& operator=(const LocalPrintService&) = delete;

    bool running() const { return m_skip.isEmpty(); }
    const QString& skipReason() const { return m_skip; }
    // Adds a queue that takes jobs for the device ("socket://127.0.0.1:9", "cups-pdf:/"),
    // with the driver given (a PPD file, or a model of the service's own such as
    // kGenericPostScript) or none (a raw queue); false with the reason in `why`.
    bool addQueue(const QString& name, const QString& device, const QString& ppd = QString(), QString* why = nullptr);
    // Removes a queue (the service cancels the jobs it held); false with the reason.
    bool removeQueue(const QString& name, QString* why = nullptr);
    // Stops the service, as when it is shut down while the program runs.
    void stop();
    // Freezes the service (it takes connections but answers nothing, as a hung one)
    // or lets it go on.
    void freeze(bool frozen);
    // The service's log, for a failing test to show.
    QString errorLog() const;
    int port() const { return m_port; }

private:
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    int m_port = 0;
    QString m_skip;
    QByteArray m_oldServer;
};

// The service's own PostScript printer: its filters turn the program's PDF into
// PostScript before the backend starts, as a shop's printer driver does.
inline const QString kGenericPostScript = QStringLiteral("drv:///sample.drv/generic.ppd");

// The PPD of Debian's PDF printer (printer-driver-cups-pdf), or "" when not installed.
QString cupsPdfPpd();

} // namespace testing_support
