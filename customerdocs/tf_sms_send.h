#pragma once
#include "platform/ui/baseform.h"

// What became of one message.
struct SmsResult {
    bool sent = false;
    QString reason;   // why it was not sent
    // The gateway got the whole request and gave no answer: the message may have gone
    // out, and sending it again may deliver it twice.
    bool unknown = false;
};

// The sender of the SMS gateway: a window that is never shown; it only sends. One
// HTTP POST per message, answered or timed out before the call returns. A message
// counts as sent only when the gateway's reply says so (status 0): a refusal, an
// HTTP error, a reply it cannot read or no reply in time is reported, never taken
// for a success; no reply to a request it got whole is told as such (`unknown`). Nothing is written to the data file here.
class TF_Sms_Send : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Sms_Send(QWidget* parent = nullptr);

    // msg: the whole text (placeholders replaced, signature appended); mobile as stored.
    // Account and password come from smsUser and smsPwd at each call.
    SmsResult sendSms(const QString& msg, const QString& mobile);

    // The gateway's address (scheme, host and port, no path): the provider's, typed
    // into the SMS settings (smsGateway); "http://" is assumed when no scheme is given.
    // "" while none is set: then nothing is sent. setGatewayBase changes it for this
    // run only (tests point it at a local server).
    static QString gatewayBase();
    static void setGatewayBase(const QString& base);
    static int timeoutSeconds();
    static void setTimeoutSeconds(int seconds);
};

extern TF_Sms_Send* F_Sms_Send;

// Why nothing was sent while no gateway address is set.
QString smsNoGatewayText();

// Reads the gateway's reply: its first line "time,status"; status "0" is accepted.
SmsResult readGatewayReply(const QByteArray& body);
