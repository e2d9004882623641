#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

// The configuration printed as a PDF file: a cover page with the front-panel
// picture, the file name and the date, then one page per configuration page
// with its grid as the page editor shows it.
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
        QString title; // the tab text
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

    // Writes the report; false when the file cannot be written.
    bool write(const QString &path) const;

private:
    void drawCover(class QPainter &painter) const;
    void drawPage(class QPainter &painter, int index) const;
};
