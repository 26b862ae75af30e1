#pragma once
#include <QList>
#include <QString>
#include <functional>

// Member notices by SMS (opening deposits, top-ups, card transfers). A notice goes
// out only while csSms is on and the member has a mobile number; each sent notice
// is recorded in jxc_smshy under an "SM" number, one number for all the notices of
// one action.
//
// The notices are sent through the SMS gateway client of the SMS windows, which the
// program installs at start-up with setHySmsGateway (this folder does not link the
// messaging windows); while none is installed, sendHyNotices sends and records nothing.

struct HySmsNotice {
    QString hySn;
    QString mobile;
    QString text;   // without the signature; "【" + smsSign + "】" is appended when sent
};

// Sends one text to one mobile number; a failure to reach the gateway throws, and
// sendHyNotices then shows it in the generic error box and sends no further notice.
using HySmsGateway = std::function<void(const QString& mobile, const QString& text)>;
void setHySmsGateway(HySmsGateway gateway);
bool hySmsGatewayInstalled();

void sendHyNotices(const QList<HySmsNotice>& notices);

// The top-up template smsCzNote with its fields filled ({hyname}, {hybh}, {hysr},
// {czje}, {bcjf}, {czkje}, {zjf}, in any letter case).
QString hyTopUpNoticeText(const QString& name, const QString& bh, const QString& sr, double paid, double points,
                          double balance, double totalPoints);
// The top-up notice of a member as the card stands now: amount paid in and the
// points this payment earned, with the balance and total points read from the card.
HySmsNotice hyTopUpNotice(const QString& hySn, double paid, double points);
// The fixed texts of a card transfer, to the giving and to the receiving member.
QString hyTransferOutText(const QString& name, const QString& bh, const QString& amountText);
QString hyTransferInText(const QString& name, const QString& bh, const QString& amountText);
