#pragma once
#include "platform/report/listlayout.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;
namespace db { class DataSet; }

// The list prints of the member and gift windows: a layout kept with the window,
// the rows of a query under "frxDBDataset1", variables set from code.
struct HyListPrint {
    QString title;
    QList<report::ListColumn> columns;
    QString subtitle;                         // line under the title, may hold [variables]
    // Lines under the totals, each with the format of its values; they may hold
    // [variables] and [SUM(<frxDBDataset1."field">)].
    QList<QPair<QString, QString>> footLines;
    QList<QPair<QString, QString>> vars;      // report variables
    bool landscape = false;
};

report::Template hyListLayout(const HyListPrint& print);
// Lays the list out over the rows and previews it.
void previewHyList(QWidget* parent, const HyListPrint& print, db::DataSet& rows);
