#pragma once
// The account a document's paid amount goes to, offered beside the amounts while they
// are typed ("同时选择付款账户：" / "同时选择收款账户："): purchase receipts, sales slips and
// both returns.

#include <QString>

class QFrame;
class QWidget;
class QPushButton;
namespace ui { class ComboBoxSn; }

namespace docwin {

class AccountPanel {
public:
    // The panel under `parent`, named `objectName`, captioned `caption`; `stretch` leaves
    // the room right of its close button empty rather than widening the choice.
    AccountPanel(QWidget* parent, const QString& objectName, const QString& caption, bool stretch);

    QFrame* frame() const { return m_frame; }
    ui::ComboBoxSn* combo() const { return m_combo; }
    QPushButton* closeButton() const { return m_close; }

    // The panel lies over the edge of the list nearer the amounts (its bottom when they
    // are below it, else its top), out of the window's layout: showing or hiding it
    // moves no box, button or line the clerk is about to click. The list and the panel
    // share their parent.
    void floatOver(QWidget* list, bool atBottom);
    // At each opening of the window: hidden.
    void reset();
    // The cursor is in an amount: shown when the settings offer an account.
    void offer();
    void hide();

private:
    QFrame* m_frame;
    ui::ComboBoxSn* m_combo;
    QPushButton* m_close;
    QWidget* m_list = nullptr;
    bool m_atBottom = true;
    void place();
};

// The settings offer an account beside a document's paid amount.
bool accountsOffered();

} // namespace docwin
