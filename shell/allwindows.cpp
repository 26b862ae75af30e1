/*
 * Joins the folders of the program at one point, so that none of them has to include another for
 * this. One call sets up the SMS link and then runs each folder's register function; after that a
 * window can be found by its name. The SMS link is a function handed to the retail side: it passes
 * a member notice to the messaging form and turns a failed or unclear result into an exception.
 */
#include "shell/allwindows.h"
#include "accounts/cash_windows.h"
#include "accounts/tf_fyjsr_windows.h"
#include "accounts/windows.h"
#include "accounts/wlzw_windows.h"
#include "customerdocs/bjgl_windows.h"
#include "customerdocs/htgl_windows.h"
#include "customerdocs/kdddy_windows.h"
#include "customerdocs/khjh_windows.h"
#include "customerdocs/sms_windows.h"
#include "customerdocs/tf_sms_send.h"
#include "inventory/bsby_windows.h"
#include "inventory/kcpd_windows.h"
#include "inventory/stockquery_windows.h"
#include "inventory/stocktools_windows.h"
#include "inventory/transfer_windows.h"
#include "masterdata/dossier_windows.h"
#include "masterdata/goodsedit_windows.h"
#include "masterdata/master_import_windows.h"
#include "masterdata/label_windows.h"
#include "masterdata/party_windows.h"
#include "masterdata/staff_windows.h"
#include "masterdata/tf_spxxgl_tj_windows.h"
#include "masterdata/windows.h"
#include "purchasing/cgjh_windows.h"
#include "purchasing/cgrk_windows.h"
#include "purchasing/cgth_windows.h"
#include "purchasing/fpcg_windows.h"
#include "purchasing/jthcx_windows.h"
#include "retail/hy_sms.h"
#include "retail/windows.h"
#include "sales/fpxs_windows.h"
#include "sales/modidate_windows.h"
#include "sales/spck_windows.h"
#include "sales/spxs_windows.h"
#include "sales/xsdjcx_windows.h"
#include "sales/xsth_windows.h"
#include "shell/shellwindows.h"
#include "statistics/windows.h"

#include <stdexcept>

void installServices()
{
    // The form is fetched when a message goes out, not here, so the link can be installed before
    // registerSmsWindows has run.
    setHySmsGateway([](const QString& mobile, const QString& text) {
        // sendSms takes the text first and the number second, the reverse of the gateway's own
        // parameters. Both are strings, so swapping them would still compile.
        const SmsResult r = ui::keptForm(F_Sms_Send)->sendSms(text, mobile);
        // A message the gateway did not take is reported, never counted as sent.
        if (!r.sent)
            throw std::runtime_error(((r.unknown ? QStringLiteral("会员短信发送结果不明（") : QStringLiteral("会员短信发送失败（")) +
                                      mobile + QStringLiteral("）：") + r.reason)
                                         .toStdString());
    });
}

// A new group of windows needs its call here. Until its name is registered, the navigation shows
// the button disabled and navClick opens nothing.
void registerAllWindows()
{
    installServices();
    registerShellWindows();
    registerAccountsWindows();
    registerWlzwWindows();
    registerCashWindows();
    registerFyjsrWindows();
    registerMasterdataWindows();
    registerGoodsEditWindows();
    registerStaffWindows();
    registerPartyWindows();
    registerPriceWindows();
    registerImportWindows();
    registerDossierWindows();
    registerLabelWindows();
    registerRetailWindows();
    registerStatisticsWindows();
    registerCgjhWindows();
    registerCgthWindows();
    registerCgrkWindows();
    registerFpcgWindows();
    registerJthcxWindows();
    registerSpxsWindows();
    registerXsthWindows();
    registerXsdjcxWindows();
    registerFpxsWindows();
    registerModiDateWindows();
    registerSpckWindows();
    registerTransferWindows();
    registerBsbyWindows();
    registerKcpdWindows();
    registerStockQueryWindows();
    registerStockToolWindows();
    registerHtglWindows();
    registerSmsWindows();
    registerKhjhWindows();
    registerBjglWindows();
    registerKdddyWindows();
}
