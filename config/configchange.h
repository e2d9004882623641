#pragma once

#include <QColor>

// What a change of the configuration record touched, as the document tells
// the views that show it (ConfigDocument::changed).
struct ConfigChange
{
    enum class Scope {
        // The whole record was replaced: a file opened, a configuration read
        // or built in, a text imported, a step undone or redone.
        Record,
        // One page's assignments and name (`page`); page 1's assignments are
        // also what the global columns of every page show.
        Page,
        // One column (`column`) of one page (`page`), or of every page (`page`
        // -1): its assignments, global flags and switch actions.
        Column,
        // Page titles and their colours: of page `page`, or of every page
        // (`page` -1).
        Titles,
        // The settings around the pages: options, page count, CC channel,
        // timeouts, display colours, page mapping.
        Settings,
    };

    Scope scope = Scope::Record;
    int page = -1;
    int column = -1;
    // Titles and Settings: the colour the titles concerned take at once, as
    // the user chose it (pages beyond the page count included; they turn grey
    // again at the next refresh of the titles). Invalid: texts only.
    QColor titleColor;

    static ConfigChange ofRecord() { return {Scope::Record, -1, -1, QColor()}; }
    static ConfigChange ofPage(int page) { return {Scope::Page, page, -1, QColor()}; }
    static ConfigChange ofColumn(int page, int column)
    {
        return {Scope::Column, page, column, QColor()};
    }
    static ConfigChange ofTitles(int page, const QColor &color = QColor())
    {
        return {Scope::Titles, page, -1, color};
    }
    static ConfigChange ofSettings(const QColor &titleColor = QColor())
    {
        return {Scope::Settings, -1, -1, titleColor};
    }
};
