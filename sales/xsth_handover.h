#pragma once
#include <QString>

// A sales slip returned whole, handed from the sales document query to the customer
// return window. The query copies the slip's lines under the return's number, fills
// this record and sets selDjh to the slip's number; then it either shows the return
// window ("TF_Xsth") or, when that window opened it (editMode "xsth"), closes so the
// operator goes on there.
//
// The return window's side: before it opens the query from its own whole-return button
// it puts its number into `thDjh`. While selDjh is set it takes the record instead of
// starting a new return: number `thDjh`, customer `khName` (selKhSn is already set),
// warehouse `ckName` and salesperson `uName` selected by name, the first account, the
// amounts, note and invoice; 修改, 删除 and 打印 shown, the customer button hidden, the
// warehouse and customer boxes disabled. With `refillLists` it first refills its
// salesperson list (jxc_user where u_xs<>0), warehouse list (the operator's warehouses
// under warehouse binding) and account list (jxc_yhzh), since it was not open.
struct XsthHandover {
    QString thDjh;             // the return's number, under which the lines were written
    bool refillLists = false;  // the return window was not open when the slip was handed over
    QString slipDjh;
    QString khSn;
    QString khName;
    QString ckName;
    QString uName;
    double yfje = 0;           // the slip's receivable, shown positive
    double sfje = 0;           // received
    QString note;
    QString fpno;
    double fpje = 0;
};

XsthHandover& xsthHandover();

// Prepares the whole return of an audited slip: fills the hand-over from the slip
// header (with its customer, warehouse and handler) and copies what is left to give
// back of each slip line (returnableLines), gift lines included, in line order into
// jxc_xsthsp under `thDjh` as the operator's drafts, in one transaction. When only part
// is left the amounts follow the copied lines. False (nothing written) when the header
// does not join or nothing is left.
bool prepareXsthHandover(const QString& slipDjh, const QString& thDjh, bool refillLists);
