#pragma once
#include <QMainWindow>

// The main window. Created hidden at start-up; startUp() shows it once the data
// module exists.
class TF_MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TF_MainForm(QWidget* parent = nullptr);
    void startUp();
};

extern TF_MainForm* F_MainForm;
