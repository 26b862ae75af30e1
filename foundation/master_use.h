#pragma once
// Master rows named by documents not yet posted.
//
// The rule, one for every kind of master row: a customer, supplier, staff member,
// warehouse, goods item or account that a pending document (saved, not audited) or a
// draft (lines being entered, no header yet) names cannot be deleted; the refusal says
// which document. The audits refuse a document whose party or warehouse is gone (a
// peer program or an older file may still hold one), so nothing is posted without it.
#include <QList>
#include <QString>

namespace masteruse {

enum class Kind { Customer, Supplier, Staff, Warehouse, Goods, Account };

// The first pending document or draft naming the row, as the clerk reads it
// ("未审核的借货单JH26121310001", "未保存的采购进货单CJ26121310003"); empty when none.
// An account is named by its name (documents keep the account's name), the others by code.
QString namingDocument(Kind kind, const QString& key);

// "该客户在未审核的借货单JH26121310001中使用，不能删除！", empty when nothing names the row.
QString deleteRefusal(Kind kind, const QString& key);

struct Named {
    Kind kind;
    QString sn;
};
// What an audit of the document lacks: "借货单JH…的客户不存在，不能审核！"; empty when every
// named row exists.
QString missingRefusal(const QString& docWord, const QString& djh, const QList<Named>& named);
// The same as a refusal (db::Refusal): the audit stops before anything is written, and an
// audit of all pending documents goes on with the next one.
void requireExisting(const QString& docWord, const QString& djh, const QList<Named>& named);

} // namespace masteruse
