#pragma once

#include <QDockWidget>
#include <functional>

class QTableWidget;

// "已选打版文件": the pattern files picked in the pattern list for opening
// together. Its tag is 1 while it holds a selection; it is shown only on the
// pattern list's page.
class TSelectedFilesPanel : public QDockWidget
{
    Q_OBJECT
public:
    explicit TSelectedFilesPanel(QWidget* parent = nullptr);

    // Opens the chosen files ("确 定(&O)"): the keys joined with ",".
    void SetOpener(std::function<void(const QString& mids)> opener) { FOpen = std::move(opener); }

    // Adds a file; false (warning "当前文件已选") when its key is already listed.
    bool AddFile(const QString& mid, const QString& fileName);
    int Tag() const { return FTag; }
    QStringList Keys() const;
    QTableWidget* grid() const { return FGrid; }
    // "确 定(&O)": refused with a warning when empty; else opens, empties and hides.
    bool Confirm();
    // "取 消(&C)" and closing: empties and hides.
    void Clear();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void renumber();

    QTableWidget* FGrid;
    std::function<void(const QString&)> FOpen;
    int FTag = 0;
};
