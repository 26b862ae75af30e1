/*
 * Derives the captions, messages, field names and switches of the four registration kinds from one
 * short row each. An accessor hands its KindRow to make, which lets setParty fill what depends on
 * customer or supplier and builds the rest from the verb, the noun and the cash flag. Each result
 * is a local static, built at the first call and shared from then on, so forms may keep a
 * reference to it.
 */
#include "accounts/regs_kind.h"
#include "accounts/skfk_post.h"

namespace {

// The party's words follow from its name.
void setParty(RegKind& k, bool customer)
{
    const QString word = customer ? QStringLiteral("客户") : QStringLiteral("供货商");
    // Assigns just the PartyCols part of the kind; the fields that RegKind adds are left as they
    // are.
    static_cast<PartyCols&>(k) = PartyCols::of(customer);
    k.pickerQuery = customer ? QStringLiteral("Q_Khxx") : QStringLiteral("Q_Ghsxx");
    k.partyCaption = word + QStringLiteral("名称");
    // The object name tkey is the keyword box for customers but the party box for suppliers, so a
    // lookup by name has to consider the kind.
    k.partyBox = customer ? QStringLiteral("tKhName1") : QStringLiteral("tkey");
    k.keyBox = customer ? QStringLiteral("tkey") : QStringLiteral("tkey2");
    k.group = word + QStringLiteral("信息");
    k.partyLabel = k.partyCaption + QStringLiteral("：");
    k.balanceName = customer ? QStringLiteral("kh_ye") : QStringLiteral("yfye");
    k.noParty = QStringLiteral("请选择") + word + QStringLiteral("！");
}

// What one kind is called and how it behaves; the rest of its words follow from them.
struct KindRow {
    const char* djlx;
    bool customer, cash;
    const char* verb;        // 应收 / 应付 / 收款 / 付款: the amount's caption
    const char* noun;        // 应收款 / 应付款 / 收款 / 付款: captions and messages
    const char* logNoun;     // the noun of the operation log lines
    const char* windowName;
    int auditRight;
    bool keepKeyword;
    bool logsDelete;
    bool (*check)(const QString&);
    bool (*uncheck)(const QString&);
};

// The noun 收款 with window TF_Ysksk, for example, gives the caption 收款登记, the dialog name
// TF_Ysksk_Sele and the zero message 收款不能为0！
RegKind make(const KindRow& r)
{
    RegKind k;
    setParty(k, r.customer);
    const QString verb = QString::fromUtf8(r.verb);
    const QString noun = QString::fromUtf8(r.noun);
    const QString logNoun = QString::fromUtf8(r.logNoun);
    const QString party = r.customer ? QStringLiteral("客户") : QStringLiteral("供货商");
    k.cash = r.cash;
    k.keepKeyword = r.keepKeyword;
    k.askBeforeStateCheck = r.cash;
    k.djlx = QString::fromLatin1(r.djlx);
    k.windowName = QString::fromLatin1(r.windowName);
    k.caption = noun + QStringLiteral("登记");
    k.dialogName = k.windowName + QStringLiteral("_Sele");
    k.dlgAdd = QStringLiteral("增加") + noun;
    k.dlgModi = QStringLiteral("修改") + noun;
    // Must agree with the insert in RegEntryForm::btnOKClick, which chooses the amount column by
    // the same flag; the list, the print and the update all use this field.
    k.amountField = r.cash ? QStringLiteral("k_sfje") : QStringLiteral("k_yfje");
    k.amountCaption = verb + QStringLiteral("金额");
    k.amountLabel = k.amountCaption + QStringLiteral("：");
    if (r.cash) {
        k.methodCaption = noun + QStringLiteral("方式");
        k.accountLabel = noun + QStringLiteral("账户：");
        k.djtxt = noun;
    } else {
        // Without an account to name, the noun itself is stored as the method.
        k.fkfs = noun;
        k.djtxt = k.dlgAdd;
    }
    k.auditRight = r.auditRight;
    k.zeroAmount = noun + QStringLiteral("不能为0！");
    k.askAudit = QStringLiteral("您确定要审核该") + noun + QStringLiteral("信息吗！");
    k.askUnaudit = QStringLiteral("您确定要取消审核该") + noun + QStringLiteral("信息吗！");
    k.askDelete = QStringLiteral("您确定要删除该") + noun + QStringLiteral("信息吗！");
    k.logAdd = QStringLiteral("增加") + logNoun + QStringLiteral("，") + party + QStringLiteral("：");
    k.logModi = QStringLiteral("修改") + logNoun + QStringLiteral("，") + party + QStringLiteral("：");
    if (r.logsDelete)
        k.logDelete = QStringLiteral("删除") + noun + QStringLiteral("，单据号：");
    k.printTitle = k.caption + QStringLiteral("表");
    k.check = r.check;
    k.uncheck = r.uncheck;
    return k;
}

} // namespace

const RegKind& RegKind::ys()
{
    static const RegKind k = make({"YS", true, false, "应收", "应收款", "应收款", "TF_Yskdj", 7, false, false,
                                   &checkYskdj, &unCheckYskdj});
    return k;
}

const RegKind& RegKind::yf()
{
    // Its log lines say the payable is still pending.
    static const RegKind k = make({"YF", false, false, "应付", "应付款", "未审核应付款", "TF_Yfkdj", 9, false, false,
                                   &checkYfkdj, &unCheckYfkdj});
    return k;
}

const RegKind& RegKind::sk()
{
    // The only kind that keeps its keyword between showings and logs its deletions.
    static const RegKind k =
        make({"SK", true, true, "收款", "收款", "收款", "TF_Ysksk", 8, true, true, &checkSkd, &unCheckSkd});
    return k;
}

const RegKind& RegKind::fk()
{
    static const RegKind k =
        make({"FK", false, true, "付款", "付款", "付款", "TF_Yfkfk", 10, false, false, &checkFkd, &unCheckFkd});
    return k;
}
