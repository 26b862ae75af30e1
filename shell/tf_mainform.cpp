#include "shell/tf_mainform.h"
#include "foundation/para.h"

#include <QLabel>
#include <QStatusBar>

TF_MainForm* F_MainForm = nullptr;

TF_MainForm::TF_MainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("F_MainForm"));
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(1024, 700);
}

void TF_MainForm::startUp()
{
    setWindowTitle(prodBrand + QStringLiteral("雁栖账簿通管理系统 ") + prodVersion);
    showMaximized();
}
