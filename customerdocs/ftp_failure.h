#pragma once
#include "platform/net/net.h"

#include <QString>

// The message for a failed transfer of a contract attachment: a first line saying
// what went wrong (the connection, the login, the folder, the file, the right to
// store it), then the reason on its own line.
inline QString ftpFailureMessage(const net::Result& r, bool upload)
{
    QString head;
    switch (r.failure) {
    case net::Failure::None:
    case net::Failure::Settings:
    case net::Failure::Connect: head = QStringLiteral("FTP连接失败！"); break;
    case net::Failure::Login: head = QStringLiteral("FTP登录失败！"); break;
    case net::Failure::Folder: head = QStringLiteral("无法进入FTP服务器上的文件夹！"); break;
    case net::Failure::NoFile: head = QStringLiteral("FTP服务器上没有这个文件！"); break;
    case net::Failure::Denied:
        head = upload ? QStringLiteral("FTP服务器拒绝保存文件！") : QStringLiteral("FTP服务器拒绝读取文件！");
        break;
    case net::Failure::Transfer:
    case net::Failure::Local: head = QStringLiteral("FTP传输失败！"); break;
    case net::Failure::Cancelled: head = QStringLiteral("FTP传输已取消！"); break;
    case net::Failure::Other: head = QStringLiteral("FTP操作失败！"); break;
    }
    return head + QStringLiteral("\r\n") + r.error;
}
