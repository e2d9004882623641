#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

struct ConfigRecord;

// The configuration printed as a PDF file: a cover page with the front-panel
// picture, the file name and the date, then one page per configuration page
// with its grid as the page editor shows it. The content is taken from the
// record and the catalogue (ofRecord), so printing needs no window.
class PdfReport
{
public:
    // One cell of a page grid as it is printed.
    struct Cell
    {
        enum Kind { Grey, Text, Ticks };
        Kind kind = Grey;
        QString text; // Text: the list's current text
        int checked = 0; // Ticks: number of checked boxes in the cell
    };
    struct Page
    {
        QString title; // the tab's text
        QVector<QVector<Cell>> rows; // rowLabels.size() rows of columnLabels.size() cells
    };

    static constexpr int kConfigurationPages = 16;
    static constexpr int kDocumentPages = kConfigurationPages + 1; // the cover first

    QString creator;
    QString currentFilePath;
    QDateTime generatedAt;
    QStringList columnLabels;
    QStringList rowLabels;
    QImage facade;
    QImage tick;
    QVector<Page> pages;

    // The report of `record`, read from `filePath` (empty: none), printed now
    // by `creator` ("TALOXEdit 1.5.4"): every page titled and filled as its
    // tab and grid show it.
    static PdfReport ofRecord(const ConfigRecord &record, const QString &filePath,
                              const QString &creator);

    // Writes the report; false when the file cannot be written.
    bool write(const QString &path) const;

private:
    static Page pageOf(const ConfigRecord &record, int page);
    void drawCover(class QPainter &painter) const;
    void drawPage(class QPainter &painter, int index) const;
};
