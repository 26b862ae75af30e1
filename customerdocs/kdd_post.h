#pragma once
#include <QString>

// Express waybills (jxc_kdd): one row per waybill, printed on the courier's form
// through the template report/kd<kg_sn>.fr3 of its express company.
namespace kdd {

struct Waybill {
    QString kgSn;                       // express company
    QString dh, rq, note;               // waybill number, date yyyy-MM-dd, remark
    double zl = 0, je = 0;              // weight, freight
    // sender
    QString jjr, src, dwmc, address, tele, mobile, zip;
    // receiver
    QString sjr, dest, dwmc2, address2, tele2, mobile2, zip2;
};

// Appends a waybill (the texts as typed: stored sanitised) for the sales slip glDjh
// (empty from the list); returns its id.
qint64 addWaybill(const Waybill& w, const QString& glDjh);
// Rewrites a waybill's columns, all but its sales slip; the operator becomes its a_name.
void modifyWaybill(qint64 id, const Waybill& w);
// Reads a stored waybill; false when there is none.
bool readWaybill(qint64 id, Waybill& out);
// The waybill of a sales slip, 0 when it has none.
qint64 waybillOfSlip(const QString& glDjh);
void deleteWaybill(qint64 id);

} // namespace kdd
