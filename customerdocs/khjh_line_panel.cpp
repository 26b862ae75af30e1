/*
 * Shows one loan line and the same customer's open lines, and builds the head fields for the
 * dialogs. buildLabels and buildList must run first, since they create the widgets that fill()
 * writes to. fill() reads the focused row of Q_Khjh3 through text() and then opens Q_Jhlist for
 * that row's customer. close() releases only Q_Jhlist, because Q_Khjh3 is merely read here.
 */
#include "customerdocs/khjh_line_panel.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
db::DataSet& source() { return DM().Q(QStringLiteral("Q_Khjh3")); }
db::DataSet& openLines() { return DM().Q(QStringLiteral("Q_Jhlist")); }
} // namespace

QString LoanLinePanel::text(const char* field)
{
    // An inactive or empty data set gives an empty string instead of a field access, so the labels
    // go blank and the number readers below fall to 0.
    db::DataSet& s = source();
    return s.active() && !s.isEmpty() ? s.fieldByName(QString::fromLatin1(field)).asString() : QString();
}

qint64 LoanLinePanel::lineId() { return text("id").toLongLong(); }
double LoanLinePanel::lentQty() { return text("jh_sl").toDouble(); }
double LoanLinePanel::returnedQty() { return text("jh_hhsl").toDouble(); }

QWidget* LoanLinePanel::buildLabels(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    // Each logical column takes two grid columns, caption then value: col 1 puts its caption in
    // grid column 2 and its value in 3.
    auto add = [w, g](int row, int col, const QString& caption, const char* name) {
        g->addWidget(new QLabel(caption, w), row, col * 2);
        auto* l = new QLabel(w);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QStringLiteral("color:#00008b"));
        l->setMinimumWidth(150);
        g->addWidget(l, row, col * 2 + 1);
        return l;
    };
    lkh = add(0, 0, QStringLiteral("客户名称："), "lkh");
    lck = add(0, 1, QStringLiteral("收货仓库："), "lck");
    lsn = add(1, 0, QStringLiteral("商品编号："), "lsn");
    lname = add(1, 1, QStringLiteral("商品名称："), "lname");
    lrq = add(2, 0, QStringLiteral("借货日期："), "lrq");
    ldjh = add(2, 1, QStringLiteral("借货单据："), "ldjh");
    lsl = add(3, 0, QStringLiteral("借货数量："), "lsl");
    lhhsl = add(3, 1, QStringLiteral("已还数量："), "lhhsl");
    return w;
}

QWidget* LoanLinePanel::buildList(QWidget* parent, const QString& caption)
{
    auto* w = new QWidget(parent);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(new QLabel(caption, w));
    grid = new ui::DataGrid(w);
    grid->setObjectName(QStringLiteral("cxGridJhlist"));
    grid->setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
                      {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
                      {QStringLiteral("dw_name"), QStringLiteral("单位")},
                      {QStringLiteral("gg_name"), QStringLiteral("作者")},
                      {QStringLiteral("color_name"), QStringLiteral("出版商")},
                      {QStringLiteral("jh_sl"), QStringLiteral("借货数量"), QStringLiteral("0.##"), true, 0,
                       ui::Summary::None, true}});
    // Section -1 marks no column as sorted, so the rows start in the order of the query, by line
    // id.
    grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    lay->addWidget(grid);
    return w;
}

void LoanLinePanel::fill()
{
    lkh->setText(text("kh_name"));
    lck->setText(text("ck_name"));
    lsn->setText(text("g_sn"));
    lname->setText(text("g_name"));
    lrq->setText(text("jh_rq"));
    lsl->setText(text("jh_sl"));
    lhhsl->setText(text("jh_hhsl"));
    ldjh->setText(text("gl_djh"));
    // The grid lets go of the data set before the query is replaced and gets it back once it is
    // open, so it does not draw from a set that is being reopened.
    grid->setDataSet(nullptr);
    // A line is listed while lent exceeds returned plus sold: 10 lent, 4 back and 5 sold is in (10
    // > 9), with 6 sold it is out. Without coalesce a null in either sum would make the comparison
    // null and drop the line.
    openQuerySql(openLines(),
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_khjhsp a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.jh_flag='借货' "
                                "and a.jh_sl>coalesce(a.jh_hhsl,0)+coalesce(a.jh_xssl,0) and a.gl_djh in "
                                "(select gl_djh from jxc_khjh where kh_sn=?1) order by a.id"),
                 {{QString(), text("kh_sn")}});
    grid->setDataSet(&openLines());
}

void LoanLinePanel::close()
{
    grid->setDataSet(nullptr);
    openLines().close();
}

QGridLayout* buildLoanHead(QWidget* parent, ui::DateEdit*& tdate, QLabel*& gldjh, ui::ComboBoxSn*& comUser,
                           QLineEdit*& tnote)
{
    // The layout gets no parent here, so the caller has to install it; the widgets already belong
    // to `parent`.
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("还货日期："), parent), 0, 0);
    tdate = new ui::DateEdit(parent);
    tdate->setObjectName(QStringLiteral("tdate"));
    head->addWidget(tdate, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("单据编号："), parent), 0, 2);
    gldjh = new QLabel(parent);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color:#c00000;font-weight:bold"));
    head->addWidget(gldjh, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("经办人："), parent), 1, 0);
    comUser = new ui::ComboBoxSn(parent);
    comUser->setObjectName(QStringLiteral("comUser"));
    head->addWidget(comUser, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("备注："), parent), 1, 2);
    tnote = new QLineEdit(parent);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    ui::installCharFilter(tnote);
    head->addWidget(tnote, 1, 3);
    return head;
}
