#pragma once
#include "foundation/members.h"
#include "platform/net/net.h"

#include <QString>

// Contracts (jxc_htgl) and the FTP settings their attachments use (jxc_ftpcs).

// What lives in ht_path when the attachment is kept on the FTP server.
inline QString remoteHtPath() { return QStringLiteral("远程FTP服务器"); }

// The FTP settings row; every value empty when there is none (FTP off).
struct FtpSettings {
    QString ip, user, pwd, port, folder;
    bool hasHost() const { return !ip.trimmed().isEmpty(); }
    net::FtpSite site() const { return {ip.trimmed(), user, pwd, port, folder}; }
};
FtpSettings readFtpSettings();
// Replaces the settings row with these values (trimmed by the caller).
void saveFtpSettings(const FtpSettings& s);


struct ContractInput {
    bool customer = false;     // 'kh' rather than 'ghs'
    QString date;              // yyyy-MM-dd
    QString name;              // as typed (sanitised here)
    QString note;              // as typed (sanitised here)
    QString partySn;
    QString userSn;
    // The attachment, when one was chosen: its own name, the stored name and where it lives.
    bool withFile = false;
    QString fjname, fujian, path;
};

// Appends a contract under a new code and returns the code.
QString addContract(const ContractInput& in);
// Rewrites a contract; its attachment columns only when a new file was chosen.
void modifyContract(const QString& htSn, const ContractInput& in);
// Deletes a contract: the receipt or slip it was attached to forgets it, the row goes
// with its local attachment copy; a copy on the FTP server stays. One transaction.
void deleteContract(const QString& htSn);
