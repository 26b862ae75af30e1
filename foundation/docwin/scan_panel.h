#pragma once
// The barcode panel of an entry tab: a box a scanner types each code and Return into,
// its options, and what a scan does alike in every window.
#include <QString>
#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace docwin {

struct ScanPanelSpec {
    QString panelName;             // "panelTm"
    QString caption;               // "商品条码："
    QString boxName;               // "tSptm"
    int boxMinWidth = 0;
    int boxMaxWidth = 0;           // 0: none; without either the box takes the free width
    // The options as check boxes on the panel with a hide button, or in a ▼ menu beside
    // the box with a close button.
    enum class Options { Checks, Menu } options = Options::Menu;
    bool noRepeatOption = true;    // "同一条码不能重复添加商品"
    QString hideCaption = QStringLiteral("隐藏条码输入面板(&X)");
    QString hideName;              // the hide button's object name (Checks)
    QString closeText = QStringLiteral("X");   // the close button (Menu)
    QString closeName;
    // Floats over the lines, dragged by a grip picture at each end (the window filters
    // the grips' mouse events).
    bool floating = false;
};

// Built into the page; the window places `panel` in its layout. The box is a scan box
// (ui::setScanBox): Return scans, the box keeps the focus after each code unless
// the window moved it on purpose, and codes read while a refusal is up are read after
// it.
class ScanPanel {
public:
    ScanPanel(QWidget* page, ScanPanelSpec spec);

    QFrame* panel() const { return m_panel; }
    QLineEdit* box() const { return m_box; }
    // The row of the panel, for a control of the window's own after the options.
    QHBoxLayout* row() const { return m_row; }
    QCheckBox* noRepeatCheck() const { return m_noRepeatCheck; }
    QCheckBox* modiAfterCheck() const { return m_modiAfterCheck; }
    QAction* noRepeatAction() const { return m_noRepeatAction; }
    QAction* modiAfterAction() const { return m_modiAfterAction; }
    QLabel* grip1() const { return m_grip1; }
    QLabel* grip2() const { return m_grip2; }

    bool noRepeat() const;     // "同一条码不能重复添加商品" ticked
    bool modiAfter() const;    // "添加完商品后打开修改窗口" ticked

    // Return in the box runs `onScan` (the window's handler, through its error box).
    void onScan(std::function<void()> onScan) const;
    // One scan: nothing for an empty box; `add` looks the code up and adds its line
    // (false when it refused, its message shown, the code left to be replaced by the
    // next read); then the box is emptied for the next code and, with the option
    // ticked, `modify` opens the line just added.
    void scan(const std::function<bool(const QString& code)>& add, const std::function<void()>& modify) const;
    // The code's goods are on the document already and may not come twice: says so;
    // `clear` empties the box for the next code.
    void refuseRepeat(bool clear = true) const;

private:
    QFrame* m_panel;
    QHBoxLayout* m_row;
    QLineEdit* m_box;
    QCheckBox* m_noRepeatCheck = nullptr;
    QCheckBox* m_modiAfterCheck = nullptr;
    QAction* m_noRepeatAction = nullptr;
    QAction* m_modiAfterAction = nullptr;
    QLabel* m_grip1 = nullptr;
    QLabel* m_grip2 = nullptr;
};

} // namespace docwin
