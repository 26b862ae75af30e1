#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QScrollArea;
class QComboBox;

namespace report {

class Report;

// The report preview: pages through the prepared report, zooms, prints and exports.
class TF_Preview : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Preview(Report& report, QWidget* parent = nullptr);

    int pageCount() const;
    int currentPage() const { return m_page; }   // 0-based
    double zoom() const { return m_zoom; }

    void gotoPage(int page);
    void btnFirstClick() { gotoPage(0); }
    void btnPriorClick() { gotoPage(m_page - 1); }
    void btnNextClick() { gotoPage(m_page + 1); }
    void btnLastClick() { gotoPage(pageCount() - 1); }
    void setZoom(double zoom);
    void btnPrintClick();
    // Asks for a file name and writes the report in the format of its extension
    // (.pdf, .png, .jpg, .xlsx, .html, .rtf); a file it would replace only after a Yes.
    void btnExportClick();
    bool exportTo(const QString& file);

private:
    // The files exportTo writes for a name: the name, a picture a page, or the name
    // with ".pdf" when its extension is none of the formats.
    QStringList filesWritten(const QString& file) const;
    void render();
    Report& m_report;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_canvas = nullptr;
    QLabel* m_status = nullptr;
    QComboBox* m_zoomBox = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
};

} // namespace report
