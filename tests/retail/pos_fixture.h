#pragma once
// Generated till rows for the point-of-sale window tests, with sums worked out from
// the generated documents (not from the windows' SQL).
#include "../support/pdf_text.h"
#include "../support/pos_rows.h"
#include "platform/report/preview.h"
#include "retail_fixture.h"

#include <QDir>
#include <functional>

namespace pos_test {

using Doc = pos_rows::Doc;
using Pick = std::function<bool(const Doc&)>;

class PosTest : public retail_test::RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        folder->copyFromProgram("report");
        qxShowSj = true;
    }
    void TearDown() override
    {
        qxShowSj = false;
        RetailTest::TearDown();
    }
    void generate(unsigned seed, int receipts = 24, int returns = 5, bool slips = false)
    {
        pos_rows::Options o;
        o.seed = seed;
        o.receipts = receipts;
        o.returns = returns;
        o.slips = slips;
        docs = pos_rows::generate(o);
    }
    double sum(const Pick& pick, const std::function<double(const Doc&)>& f) const
    {
        double s = 0;
        for (const Doc& d : docs)
            if (pick(d))
                s += f(d);
        return s;
    }
    using RetailTest::count;
    int count(const Pick& pick) const
    {
        int n = 0;
        for (const Doc& d : docs)
            n += pick(d) ? 1 : 0;
        return n;
    }
    static bool receipt(const Doc& d) { return !d.isReturn(); }

    // Runs the action that previews a report and returns the text of the PDF it makes;
    // the first page is kept as a picture when JXC_SCREENSHOT_DIR is set.
    QString printed(const std::function<void()>& action, const QString& name)
    {
        const QString pdf = folder->path() + name + ".pdf";
        {
            testing_support::ScriptedHooks hooks;
            hooks.expectDialog("TF_Preview", [&](QDialog* d) {
                EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
                return int(QDialog::Accepted);
            });
            action();
            EXPECT_TRUE(hooks.allDone()) << name.toStdString();
        }
        if (qEnvironmentVariableIsSet("JXC_SCREENSHOT_DIR") && QDir().mkpath(qEnvironmentVariable("JXC_SCREENSHOT_DIR")))
            QFile::copy(testing_support::pdfFirstPagePng(pdf),
                        qEnvironmentVariable("JXC_SCREENSHOT_DIR") + "/" + name + "_print.png");
        return testing_support::pdfText(pdf);
    }

    std::vector<Doc> docs;
};

inline QString money(double v) { return QString::number(v, 'f', 2); }

} // namespace pos_test
