#pragma once
// Master rows named by documents not yet posted.
//
// The rule, one for every kind of master row: a customer, supplier, staff member,
// warehouse, goods item or account that a pending record (a goods document saved and not
// audited, a draft whose lines are being entered, a registration, an invoice, an expense
// or income, a cash entry) names cannot be deleted; the refusal says which record. The
// audits refuse a record whose party, warehouse or account is gone (a peer program or
// an older file may still hold one), so nothing is posted without it. An account is
// named by its name: renaming it renames it in every record (renameAccount).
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

// The same for the account a goods document's audit moves money on (the amount paid,
// freight or packing the shop pays): refused when the document moves money and the
// account is gone. A document that moves none may name none (its journal row is 0).
void requireAccountForMoney(const QString& docWord, const QString& djh, const QString& account, bool movesMoney);

// Renames the account in every document and record that names it, pending or audited
// (an un-audit re-threads the account its record names), and in the cash journal. Runs
// inside the caller's transaction, beside the rename of the account itself.
void renameAccount(const QString& oldName, const QString& newName);

} // namespace masteruse
