#pragma once
#include <QFrame>
#include <QTreeWidget>

class QPushButton;
namespace db { class DataSet; }

// A tree of the goods classes (jxc_goodsclass by id, nested by gc_cid / gc_pid, text
// gc_name), the root "所有类别" with its empty code first. Classes without sub-classes
// show the second picture, the others the first; the current class is drawn bold and
// red, the others regular and black.
class GoodsClassTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit GoodsClassTree(QWidget* parent = nullptr);
    // Builds the tree from the rows of a query over jxc_goodsclass and makes the root current.
    void load(db::DataSet& classes);
    // Opens the shared query (e.g. "Q_GClass5") on every class by id and loads it.
    void openClasses(const QString& queryName);
    void selectRoot();
    // Code and name of the current class; "" and "" when there is none.
    QString currentCode() const;
    QString currentName() const;
    // Makes the class of that code current; false when none has it.
    bool selectCode(const QString& code);

private:
    void markCurrent();
};

// The class picker that lies over a list window (RzPanel_GClass): the class tree with
// "确定" (btnOk2) and "退出" (btnExit2). 确定 or a double click emits chosen(); 退出
// hides the panel.
class ClassPicker : public QFrame {
    Q_OBJECT
public:
    ClassPicker(const QString& queryName, QWidget* parent);
    // Reopens the class list and selects the root.
    void openClasses();
    GoodsClassTree* tree() const { return m_tree; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* exitButton() const { return m_exit; }

signals:
    void chosen();

private:
    QString m_query;
    GoodsClassTree* m_tree;
    QPushButton* m_ok;
    QPushButton* m_exit;
};

// The text a class box shows while no class is chosen, the root's name.
QString allClassesText();
