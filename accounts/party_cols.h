#pragma once
#include <QString>

// The columns of a party side of the accounts windows: customers (kh, jxc_khxx) or
// suppliers (ghs, jxc_ghsxx). The kinds of the registration, ledger and statement
// windows start from these.
struct PartyCols {
    bool customer = true;
    QString side, partyTable, partyKey, partyName, partyJm, partyForbid;

    static PartyCols of(bool customer)
    {
        PartyCols p;
        p.customer = customer;
        p.side = customer ? QStringLiteral("kh") : QStringLiteral("ghs");
        p.partyTable = QStringLiteral("jxc_") + p.side + QStringLiteral("xx");
        p.partyKey = p.side + QStringLiteral("_sn");
        p.partyName = p.side + QStringLiteral("_name");
        p.partyJm = p.side + QStringLiteral("_jm");
        p.partyForbid = p.side + QStringLiteral("_forbid");
        return p;
    }
};
