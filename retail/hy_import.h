#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The member import: sheet rows become members with the chosen grade and scheme.

// One row of the list to import: the sheet row it was built from, its row in
// jxc_importdata, and whether it is ticked.
struct HyImportRow {
    int sheetRow = -1;
    qint64 dataId = 0;
    bool ticked = true;
};

struct HyImportJob {
    QList<QStringList> cells;        // the sheet's rows, cells by column
    QHash<QString, int> column;      // member field (hy_bh, hy_name ...) -> sheet column
    QList<HyImportRow> rows;         // the list, in its order
    QString hlSn, hhSn;              // grade and scheme of every new member
    bool autoBh = true;              // card numbers "HY..." made by the program
    bool uniqueName = false;         // a name already held by a member fails the row
};

struct HyImportResult {
    int walked = 0;
    int imported = 0;
    int cancelled = 0;
    int failed() const { return walked - cancelled - imported; }
};

// Imports the ticked rows in one transaction, writing each row's outcome (status
// text and icon) into jxc_importdata. A refused row does not stop the others.
HyImportResult importHyRows(const HyImportJob& job);

// The closing box of an import.
QString hyImportDoneText(const HyImportResult& r);
