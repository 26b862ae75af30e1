#pragma once
#include "platform/report/template.h"
#include "platform/ui/baseform.h"

#include <QGraphicsRectItem>

class QGraphicsScene;
class QGraphicsView;
class QTreeWidget;
class QDoubleSpinBox;
class QSpinBox;
class QPlainTextEdit;
class QLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;

namespace report {

class Report;
class TF_ReportDesigner;

// An object on the design page: dragged to move it, dragged by its lower right
// corner to resize it; the designer takes the new place into the template.
class DesignItem : public QGraphicsRectItem {
public:
    DesignItem(TF_ReportDesigner* d, int band, int object, const QRectF& r);
    TF_ReportDesigner* designer;
    int bandIndex;
    int objectIndex;
    bool resizing = false;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
};

// The report designer: shows a template's bands and objects on the page, lets the
// operator move, resize, add, delete and edit objects and their expressions, previews
// the report with sample data and saves the same file.
class TF_ReportDesigner : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_ReportDesigner(Report& report, QWidget* parent = nullptr);

    // Selection: a band (object -1) or an object of a band; -1 clears it.
    void select(int band, int object = -1);
    int currentBand() const { return m_band; }
    int currentObject() const { return m_object; }
    ReportObject* object();
    Band* band();

    // Edits of the selected object or band (what the property fields and the mouse do).
    void setObjectGeometry(double x, double y, double w, double h);
    void moveObject(double dx, double dy);
    void setObjectText(const QString& text);
    void setObjectFormat(const QString& format);
    void setBandHeight(double h);
    // Adds an object to the selected band and selects it; false without a band.
    bool addObject(ReportObject::Kind kind);
    void deleteSelected();
    void addBand(Band::Type type);

    void btnPreviewClick();
    bool btnSaveClick();
    bool isModified() const { return m_modified; }
    bool formCloseQuery() override;

    // The page drawing (for tests and the mouse handlers).
    QGraphicsScene* scene() const { return m_scene; }
    void itemMoved(DesignItem* item);

private:
    void rebuild();
    void refreshProperties();
    void applyProperties();
    void touched();
    PageDef& page();

    Report& m_report;
    QTreeWidget* m_tree = nullptr;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    QDoubleSpinBox* m_w = nullptr;
    QDoubleSpinBox* m_h = nullptr;
    QDoubleSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QComboBox* m_align = nullptr;
    QLineEdit* m_format = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QLineEdit* m_dataSet = nullptr;
    QLineEdit* m_condition = nullptr;
    QSpinBox* m_columns = nullptr;         // data band: rows across
    QDoubleSpinBox* m_columnWidth = nullptr;
    QDoubleSpinBox* m_columnGap = nullptr;
    QComboBox* m_newBand = nullptr;
    QLabel* m_status = nullptr;
    int m_band = -1;
    int m_object = -1;
    bool m_modified = false;
    bool m_loading = false;
};

} // namespace report
