#pragma once
#include "platform/ui/baseform.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace spxs { class HistoryTabs; }

// One sold goods line of a sales slip: price, discount rate, quantity and tax,
// checked against the minimum discount, the stock and the purchase and cost prices.
// editMode tells where the line comes from and goes to: "spxs_add" a new basket
// row of the goods picker, "spxs_modi" a basket row, "spxs" a draft line of the
// slip being entered, "spxs_modish" a line of a pending slip.
class TF_Spxs_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxs_Sele(QWidget* parent = nullptr);
    ~TF_Spxs_Sele() override;

    void formActivate() override;
    bool formCloseQuery() override;

    void setLabelCaption();
    void tdzlChange();
    void tgsjChange();
    void tslChange();
    void ttaxChange();
    void ttaxdjKeyUp();
    void tzjeKeyUp();
    void btnPriceClick();
    // Checks and writes the line; true when written (the dialog then closes).
    bool btnOKClick();

    QLineEdit* tgsj() const { return m_price; }
    QLineEdit* tdzl() const { return m_rate; }
    QLineEdit* tsl() const { return m_qty; }
    QLineEdit* ttax() const { return m_tax; }
    QLineEdit* ttaxdj() const { return m_taxPrice; }
    QLineEdit* tzje() const { return m_total; }
    QLineEdit* tlsj() const { return m_retail; }
    QLabel* lzhj() const { return m_after; }
    QLabel* kcsl() const { return m_stock; }
    QPushButton* btnPrice() const { return m_priceBtn; }
    QString goodsSn() const { return m_gSn; }
    QString goodsName() const { return m_gName; }

private:
    double v(const QLineEdit* e) const;
    void put(QLineEdit* e, double value);

    QString m_loading = QStringLiteral("0");
    QString m_totalTyped;
    QString m_gSn, m_gName, m_ckSn, m_khSn;
    double m_jj = 0;
    QLabel* m_goods;
    QLabel* m_stock;
    QLineEdit* m_price;
    QPushButton* m_priceBtn;
    QLineEdit* m_rate;
    QLineEdit* m_qty;
    QLineEdit* m_tax;
    QLineEdit* m_taxPrice;
    QLineEdit* m_total;
    QLineEdit* m_retail;
    QLabel* m_after;
    QList<QWidget*> m_taxWidgets, m_rateWidgets, m_retailWidgets;
    std::unique_ptr<spxs::HistoryTabs> m_history;
    QTabWidget* m_tabs;
};

extern TF_Spxs_Sele* F_Spxs_Sele;

// The sale-price picker: the goods' preset price and its five wholesale levels.
// A double-click or the button beside a price writes it into the line dialog.
class TF_Price : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Price(QWidget* parent = nullptr);
    void formActivate() override;
    // Takes price 0 (preset) to 5 (fifth level) into the calling dialog and closes.
    void pick(int level);
    QLineEdit* priceBox(int level) const { return m_boxes[level]; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QLabel* m_goods;
    QLineEdit* m_boxes[6];
};

extern TF_Price* F_Price;
