#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QFrame;
class QLineEdit;
namespace report { class Report; }
namespace ui { class ComboBoxSn; class DataGrid; class DateEdit; }

// 快递单信息设置: one express waybill, entered from the waybill list (editMode
// "kdddy_add" with passValue empty, or "kdddy_modi" with the waybill's id in selGSn)
// or from the sales document query ("kdddy_add" with the sales slip's number in
// passValue: the slip's waybill when it has one, else a new one filled from the slip's
// customer). Saves, and prints on the courier's form through report/kd<kg_sn>.fr3.
class TF_Kdddy_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kdddy_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    // 保存(F5): false when refused (nothing written).
    bool btnSaveClick();
    // 打印: saves, then prints this waybill; false when nothing was printed.
    bool btnPrinClick();
    // The receiver history beside 收件人.
    void btnHistoryClick();
    void kd_sjrKeyUp();
    void btnHistoryOKClick();
    void btnHistoryExitClick();
    // 选择客户作为收件人.
    void btnKhClick();
    void tkeyChange();
    void btnKhOKClick();
    void btnKhExitClick();
    // The company combo's choice; "增加新公司....." opens the express-company window.
    void comKdgsChange();
    // The waybill being edited (0 for a new one).
    qint64 waybillId() const { return m_id; }

    ui::ComboBoxSn* comKdgs;
    QLineEdit* kd_dh;
    ui::DateEdit* kd_rq;
    QLineEdit* kd_zl;
    QLineEdit* kd_je;
    QLineEdit* kd_jjr;
    QLineEdit* kd_src;
    QLineEdit* kd_dwmc;
    QLineEdit* kd_address;
    QLineEdit* kd_tele;
    QLineEdit* kd_mobile;
    QLineEdit* kd_zip;
    QLineEdit* kd_sjr;
    QLineEdit* kd_dest;
    QLineEdit* kd_dwmc2;
    QLineEdit* kd_address2;
    QLineEdit* kd_tele2;
    QLineEdit* kd_mobile2;
    QLineEdit* kd_zip2;
    QLineEdit* kd_note;
    QCheckBox* chkPrintSetup;       // 显示打印设置
    QFrame* panelHistory;
    ui::DataGrid* gridHistory;
    QFrame* panelKh;
    QLineEdit* tkey;
    ui::DataGrid* gridKh;

private:
    void fillCompanies();
    void fillFrom(qint64 id);
    void fillReceiverFromCustomer(const QString& lxr, const QString& zone, const QString& name, const QString& address,
                                  const QString& tele);
    // The six required fields; the first empty one's message, "" when all are there.
    QString missingField() const;
    // Saves; false when refused.
    bool save();
    bool m_loading = false;
    qint64 m_id = 0;
};

extern TF_Kdddy_Sele* F_Kdddy_Sele;
