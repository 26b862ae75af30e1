#pragma once
#include <QFrame>
#include <QStringList>
#include <functional>

class QPushButton;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

// The row filter of a goods picker's search over `ds`: a row passes when one of
// `fields` contains the key, or when its barcode (g_sptm) is the key, as a scanner
// reads it; case is ignored. The key is trimmed; null for an empty key.
std::function<bool(int)> goodsSearchFilter(const db::DataSet* ds, const QString& key, const QStringList& fields);

// The goods picker that lies over a list window (RzPanel_Goods): a grid over a shared
// goods list (goods not disabled, the discount goods left out, with their class name,
// by code), filtered as the operator types in the window's goods box, with "确定(F5)"
// and "退出(Esc)".
class GoodsPicker : public QFrame {
    Q_OBJECT
public:
    // queryName: the shared data-module query the list lives in (e.g. "Q_Goods6").
    GoodsPicker(const QString& queryName, QWidget* parent);

    struct Goods {
        QString sn, name, unit, author;
    };

    void openGoods();
    db::DataSet& goods() const;
    // Shows the panel and filters on name, short code, code and author, ignoring case;
    // the text is trimmed and an empty one shows every row.
    void filter(const QString& text);
    // The focused row (the first shown when none is focused) becomes the list's current
    // row; its goods, all empty when the list shows nothing. Hides the panel.
    Goods pick();
    void close();   // closes the shared list

    ui::DataGrid* grid() const { return m_grid; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* exitButton() const { return m_exit; }

signals:
    void rowDoubleClicked();

private:
    QString m_query;
    ui::DataGrid* m_grid;
    QPushButton* m_ok;
    QPushButton* m_exit;
};
