#pragma once
#include <QString>

namespace report { class Report; }

// Document printing. A printing window loads the template, calls setDjPrinPara for the
// header variables, puts getDjPrinSql on Q_GoodsPrin and opens it, then previews or prints.

// Sets the report variables of one document by its kind: cgjh, cgth, spxs, xsth (these
// first clear the variables and set the company's), kcdb, spbs, spby, spcf, spkb, kcpd.
// Any other kind sets nothing. Values are plain texts.
void setDjPrinPara(report::Report& report, const QString& djh, const QString& kind);

// The transfer's amount in capitals (yf): the sum of its lines' amounts, the figure its
// table totals.
void setTransferAmountPara(report::Report& report, const QString& djh);

// The SQL of a document's lines by number prefix (XS, XT, CJ, CT, DB, BS, BY, CF, KB,
// PD); "" for any other prefix.
QString getDjPrinSql(const QString& djh, const QString& prefix);

// Loads "report/<file>" beside the program and binds the line data set Q_GoodsPrin
// under the name the document templates read, "frxDBDataset1".
void loadDjReport(report::Report& report, const QString& file);
