#pragma once
#include "platform/report/listlayout.h"

class QWidget;
namespace db { class DataSet; }

// The money lists of the accounts windows print through the common list layout; their
// totals row reads "金额合计：" where the layout writes "合计".
report::Template amountListLayout(const QString& title, const QList<report::ListColumn>& columns,
                                  const QString& dataSet, bool landscape, const QString& subtitle);

// Previews such a list over rows (data set "frxDBDataset1"), with the period
// "统计日期：[date1]至[date2]" under the title when withPeriod.
void previewAmountList(QWidget* parent, db::DataSet& rows, const QString& title,
                       const QList<report::ListColumn>& columns, const QString& date1, const QString& date2,
                       bool withPeriod = true, bool landscape = false);
