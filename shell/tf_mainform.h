#pragma once
#include <QHash>
#include <QMainWindow>
#include <QStringList>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QAction;

// The main window: start-up (skin, login, settings), the navigation panels, the
// status bar, the start-up and backup timers, the lock and help keys and the exit.
class TF_MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TF_MainForm(QWidget* parent = nullptr);

    // The first showing and the first activation; false when the login was dismissed
    // (the program ends then, with no main window).
    bool startUp();
    // Skin, login, status panes, start-up timer. False when the login was dismissed.
    bool formShow();
    // Settings, month stock rows, caption, backup timer, first panel. Runs once.
    void formActivate();

    void Timer1Timer();
    void TimerBackUpTimer();
    // Every few minutes: the log's committed changes go into the data file itself.
    void TimerCheckpointTimer();
    // (Re)starts the automatic backup timer from the loaded backup settings, or stops it.
    void startBackupTimer();

    // The exit question; Yes logs, backs up when asked to and ends the program.
    bool formCloseQuery();
    // F1 help page, F2 screen lock, Esc exit. True when the key was handled.
    bool formKeyDown(int key);
    void helpPaneClick();
    // The shift change: the login again, then status panes and settings.
    void btn_HbglClick();

    // The refusal of a right: "您没有权限进行<name>！ ... 或者没有可用的仓库。".
    void dispMsg(const QString& name);
    // Shows one of the seven panels (1 purchasing, 2 sales, 3 inventory, 8 accounts,
    // 4 statistics, 5 daily management, 6 system settings) and applies its settings.
    void showPanel(int menu);
    int currentPanel() const { return m_panel; }
    // Runs the handler of a navigation control by its name.
    void navClick(const QString& control);
    // Enables each navigation button whose window is registered.
    void refreshButtons();

    QPushButton* button(const QString& name) const;
    QWidget* picture(const QString& name) const;
    QFrame* panel(int menu) const { return m_panels.value(menu); }

    QLabel* RzStatusPane_Rj;
    QLabel* RzStatusPane_Admin;
    QLabel* RzClockStatus1;
    QLabel* RzStatusPane_Help;
    QLabel* RzStatusPane_Btns;
    QTimer* Timer1;
    QTimer* TimerBackUp;
    QTimer* TimerCheckpoint;
    QMenu* PopupMenu_Pos;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void buildLayout();
    void buildPanels(QWidget* host);
    QPushButton* addNavButton(QWidget* parent, const QString& name, const QString& text, bool big);
    QWidget* addPicture(QWidget* parent, const QString& name, const QStringList& steps);
    void applyPanelSettings(int menu);
    void updateClock();
    void guarded(const std::function<void()>& f);

    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, QWidget*> m_pictures;
    QHash<QString, QAction*> m_popupActions;
    QHash<int, QFrame*> m_panels;
    QHash<int, QPushButton*> m_panelButtons;
    QTimer* m_clock = nullptr;
    int m_panel = 0;
    bool m_activated = false;
    bool m_exitConfirmed = false;
};

extern TF_MainForm* F_MainForm;
