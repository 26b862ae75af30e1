#pragma once
#include "customerdocs/tf_sms_send.h"

#include <QString>
#include <QStringList>
#include <functional>

// The SMS batches (jxc_sms) and the messages to members (jxc_smshy). A batch is
// composed as draft rows (no sms_rq); each row gets its time and final text only
// once the gateway has accepted its message.

using SmsSender = std::function<SmsResult(const QString& msg, const QString& mobile)>;

// The default text of a new batch, which alone can not be sent.
inline QString defaultSmsText() { return QStringLiteral("尊敬的{hyname}您好："); }

// Adds one draft row per member code (in code order) to the operator's batch.
void addSmsMembers(const QString& number, const QStringList& hySns);
// Gives the operator's batch another number.
void renameSmsBatch(const QString& oldNumber, const QString& newNumber);
// The text for one member: placeholders replaced in any letter case, signature appended.
QString smsTextFor(const QString& text, const QString& name, const QString& bh, const QString& sr, const QString& zhje,
                   const QString& jf);

struct SmsBatchResult {
    int members = 0;   // rows of the batch
    int sent = 0;      // sent now or before
    bool ok() const { return sent == members; }
    // The message that failed (the batch stops there).
    QString failedName, failedMobile, reason;
    bool unknown = false;   // it got no answer and may have gone out
};
// Sends the operator's batch: writes the batch row and its log line (once), then sends
// every message not yet sent, in row order, recording each as it is accepted. The
// first failure stops the batch; its row and the later ones stay unsent.
SmsBatchResult sendSmsBatch(const QString& number, const QString& date, const QString& text, const SmsSender& send);
// Forgets the operator's unsent rows of the batch; the batch row goes when no sent
// message of it remains.
void discardSmsBatch(const QString& number);

// Sends a recorded message again; on success records it under a new number.
SmsResult resendSms(int id, const SmsSender& send);
// Deletes one recorded message, and its batch row when it was the batch's last.
void deleteSms(int id);
void deleteAllSms();
