// The daily close finds the open receipts by two plain tests on pos_rjid (so its index
// serves them); it must take exactly the documents the plain coalesce() form takes, and
// sum them to the same lines, on awkward stamps: NULL, empty, a blank, an earlier close,
// back-dated receipts and returns, slips of the same numbers.
#include "pos_fixture.h"
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/ui/widgets.h"
#include "retail/posrj_post.h"

#include <iterator>

using namespace pos_test;

namespace {

class PosRjOpen : public PosTest {};

QStringList rowsOf(const QString& sql, const Params& p = {})
{
    db::DataSet q(&ADOConn());
    openQuerySql(q, sql, p);
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.fields(c).asString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

TEST_F(PosRjOpen, TakesWhatThePlainConditionTakes)
{
    pos_rows::Options o;
    o.seed = 77;
    o.from = QDate::currentDate().addDays(-40);   // back-dated receipts among today's
    o.receipts = 30;
    o.returns = 8;
    o.slips = true;
    docs = pos_rows::generate(o);
    // stamps as other versions and the till leave them
    const char* stamps[] = {"null", "''", "' '", "'RJ0001'", "''", "null", "'rj'"};
    size_t i = 0;
    for (const char* t : {"jxc_posxsd", "jxc_posthd"})
        for (const QString& djh : rowsOf(QStringLiteral("select gl_djh from %1 order by id").arg(QLatin1String(t))))
            execSql(QStringLiteral("update %1 set pos_rjid=%2 where gl_djh=?1")
                        .arg(QLatin1String(t), QLatin1String(stamps[i++ % std::size(stamps)])),
                    {{QString(), djh}});
    const QString plainOpen = QStringLiteral("coalesce(pos_rjid,'')=''");
    ASSERT_NE(posOpenCondition(), plainOpen);
    const QString docsOpen = QStringLiteral("select gl_djh from jxc_posxsd where %1 union all "
                                            "select gl_djh from jxc_posthd where %1 order by 1");
    const QStringList open = rowsOf(docsOpen.arg(plainOpen));
    ASSERT_GT(open.size(), 5);
    ASSERT_LT(open.size(), int(docs.size()));
    EXPECT_EQ(rowsOf(docsOpen.arg(posOpenCondition())), open);
    // the lines the plain statement sums over the same open documents
    const QStringList lines = rowsOf(QStringLiteral(
        "select d,g_sn,round(sum(sl),6),round(sum(je),6) from ("
        "select substr(h.pos_xsrq,1,10) as d,l.g_sn,coalesce(l.pos_sl,0) as sl,coalesce(l.pos_zje,0) as je "
        "from jxc_posxssp l inner join jxc_posxsd h on l.gl_djh=h.gl_djh where coalesce(h.pos_rjid,'')='' union all "
        "select substr(h.pos_xsrq,1,10),l.g_sn,-coalesce(l.pos_sl,0),-coalesce(l.pos_zje,0) "
        "from jxc_posthsp l inner join jxc_posthd h on l.gl_djh=h.gl_djh where coalesce(h.pos_rjid,'')='') "
        "group by d,g_sn order by d,g_sn"));

    ASSERT_TRUE(hasOpenPosDocs());
    const QString djh = postPosDailyClose(QStringLiteral("RJ9912310001"), QStringLiteral("admin"), ui::todayText());
    ASSERT_EQ(djh, QStringLiteral("RJ9912310001"));
    const Params p{{QString(), djh}};
    EXPECT_EQ(rowsOf(QStringLiteral("select gl_djh from jxc_posxsd where pos_rjid=?1 union all "
                                    "select gl_djh from jxc_posthd where pos_rjid=?1 order by 1"), p),
              open);
    // the slips and customer returns of those numbers, and only they
    EXPECT_EQ(rowsOf(QStringLiteral("select gl_djh from jxc_lsxsd where pos_rjid=?1 union all "
                                    "select gl_djh from jxc_xsthd where pos_rjid=?1 order by 1"), p),
              open);
    EXPECT_EQ(rowsOf(QStringLiteral("select rj_xsrq,g_sn,rj_sl,rj_je from jxc_rjsp where gl_djh=?1 order by rj_xsrq,g_sn"), p),
              lines);
    EXPECT_FALSE(hasOpenPosDocs());
    EXPECT_EQ(postPosDailyClose(QStringLiteral("RJ9912310002"), QStringLiteral("admin"), ui::todayText()), QString());
}
