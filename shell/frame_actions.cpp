/*
 * Creates every main window command as a QAction through Make, which gives each one its text,
 * status prompt and keys, registers it with the window so its keys work, and records it in the
 * list All returns. The constructor then makes the toggles checkable and ties each set of
 * exclusive layout choices into its own action group. Only after that does it build the menu bar,
 * because BuildMenus places the actions already made. Nothing here connects a command to any work
 * or sets a checked state.
 */
#include "shell/frame_actions.h"

#include "shell/encoding_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// Parented to the window, so the commands object is deleted with it; the reference is kept for
// Make and BuildMenus.
CFrameActions::CFrameActions(QMainWindow& window) : QObject(&window), window_(window)
{
    // Qt::CTRL stands for the Command key on macOS, so these keys follow each platform's usual
    // modifier.
    compareFiles = Make(tr("Compare &Files..."), tr("Compare two files"),
                        {QKeySequence(Qt::CTRL | Qt::Key_O)});
    closeFiles =
        Make(tr("&Close Files"), tr("Close the current files"), {QKeySequence(Qt::Key_Escape)});
    compareDirectories = Make(tr("Compare &Directories..."), tr("Compare two directories"),
                              {QKeySequence(Qt::CTRL | Qt::Key_D)});
    closeDirectories = Make(tr("Cl&ose Directories"), tr("Close the current directories"));
    saveReport = Make(tr("Save Re&port..."), tr("Save the comparison shown as a web page"),
                      {QKeySequence(Qt::CTRL | Qt::Key_S)});
    // Exit and Status Bar are given no status prompt.
    exit = Make(tr("E&xit"), QString(), {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    // With two sequences, the first, Ctrl+C, is the primary one a menu shows; Ctrl+Insert works
    // too.
    copy = Make(tr("&Copy"), tr("Copy the selected rows of the active pane"),
                {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    copyAsOld = Make(tr("Copy as O&ld"),
                     tr("Copy the selected rows that are in the first file, as it has them"));
    copyAsNew = Make(tr("Copy as Ne&w"),
                     tr("Copy the selected rows that are in the second file, as it has them"));
    copyAsDiff = Make(tr("Copy as &Diff"),
                      tr("Copy the selected rows, each after the marker of how it differs"));
    compareMovedBlock =
        Make(tr("Compare &Moved Block"),
             tr("Show the two places of the moved block at the reading line side by side"),
             {QKeySequence(Qt::CTRL | Qt::Key_M)});
    selectAll = Make(tr("Select &All"), tr("Select every row of the active pane"),
                     {QKeySequence(Qt::CTRL | Qt::Key_A)});
    selectByCharacters =
        Make(tr("Select by C&haracters"),
             tr("Select text by characters, words and lines; off, only by whole rows"));
    find = Make(tr("&Find..."), tr("Find text in the active pane"),
                {QKeySequence(Qt::CTRL | Qt::Key_F)});
    findNext =
        Make(tr("Find &Next"), tr("Find the next match"), {QKeySequence(Qt::CTRL | Qt::Key_G)});
    // Adding Shift to Find Next's Ctrl+G searches the other way.
    findPrevious = Make(tr("Find Pre&vious"), tr("Find the match before"),
                        {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_G)});
    editFirstFile = Make(tr("Edit F&irst File"), tr("Open the first file in the default editor."),
                         {QKeySequence(Qt::Key_F9)});
    editSecondFile =
        Make(tr("Edit &Second File"), tr("Open the second file in the default editor."),
             {QKeySequence(Qt::Key_F10)});
    reload = Make(tr("&Reload"), tr("Re-load files or directories"), {QKeySequence(Qt::Key_F5)});
    properties = Make(tr("Pr&operties..."), tr("Edit Application Properties"));
    customize = Make(tr("C&ustomize..."), tr("Customize the visual appearance."));

    statusBar = Make(tr("&Status Bar"), QString());
    toolBar = Make(tr("&Tool Bar"), tr("Show or hide the tool bar"));
    // The three file layouts take F3, F4 and F6, around F5, which Reload holds; F2 toggles the
    // overview, and F7 and F8 step between differences.
    filesComposite =
        Make(tr("&Composite"), tr("Display a composite of both files"), {QKeySequence(Qt::Key_F3)});
    filesSideBySide = Make(tr("&Side by Side"), tr("Display both files side by side"),
                           {QKeySequence(Qt::Key_F4)});
    filesAligned =
        Make(tr("&Aligned"), tr("Display both files side by side, their rows lined up across"),
             {QKeySequence(Qt::Key_F6)});
    // These reuse the texts and mnemonics of the current layout items, which causes no clash
    // because they sit in their own submenu; they have no keys.
    newInLastLayout = Make(tr("The &Layout Used Last"),
                           tr("Open new comparisons of two files in the layout used last"));
    newInComposite = Make(tr("&Composite"), tr("Open new comparisons of two files composite"));
    newInSideBySide =
        Make(tr("&Side by Side"), tr("Open new comparisons of two files side by side"));
    newInAligned = Make(tr("&Aligned"), tr("Open new comparisons of two files aligned"));
    overview = Make(tr("&Overview"), tr("Display file overview"), {QKeySequence(Qt::Key_F2)});
    reloadAutomatically = Make(tr("Reload &Automatically"),
                               tr("Reload the compared files as soon as they change on disk"));
    lineChanges = Make(tr("Changes &Inside Lines"),
                       tr("Mark the changed characters of changed lines"));
    scrollTogether = Make(tr("Scroll &Together"), tr("Scroll both files side by side together"));
    lineNumbers = Make(tr("&Line Numbers"), tr("Display line numbers"));
    onlyDifferences = Make(tr("Only &Differences"),
                           tr("Fold long runs of identical lines into one line that opens"));
    shortMovesAsChanges =
        Make(tr("Show short moves as changes"),
             tr("Show a moved block of fewer than 20 letters or digits as removed and added"));
    joinEditedMoves = Make(tr("&Join Moves With Edits"),
                           tr("Show a block moved with a few lines edited as one move with its "
                              "edits marked inside"));
    // Composite and Side by Side appear again for directories, again in a submenu of their own.
    dirTree = Make(tr("&Tree"), tr("Display directories as trees."));
    dirList = Make(tr("&List"), tr("Display directories as lists"));
    dirComposite = Make(tr("&Composite"), tr("Display a composite directory"));
    dirSideBySide = Make(tr("&Side by Side"), tr("Display directories side by side"));
    sortByName = Make(tr("Sort by &Name"), tr("Sort directories by name"));
    sortByStatus = Make(tr("Sort by Stat&us"), tr("Sort directories by status"));
    dirOnlyDifferences = Make(tr("Only &Differences"),
                              tr("Show only the files and folders that differ"));
    dirTreesAligned = Make(tr("L&ine Up Side-by-Side Trees"),
                           tr("Show two trees side by side on one row grid, a blank row across "
                              "from what one tree alone holds"));
    nextDifference =
        Make(tr("&Next Difference"), tr("Scroll to next difference"), {QKeySequence(Qt::Key_F7)});
    previousDifference = Make(tr("&Previous Difference"), tr("Scroll to previous difference"),
                              {QKeySequence(Qt::Key_F8)});

    help = Make(tr("&Help"), tr("Display the operation manual."), {QKeySequence(Qt::Key_F1)});
    website =
        Make(tr("Go to website"), tr("Open the Varnel web site using the default web browser."));
    about = Make(tr("&About Varnel"), tr("Display version number and license."));

    // These thirteen are independent on/off toggles; they start unchecked, since nothing here sets
    // a checked state.
    for (QAction* check : {statusBar, toolBar, overview, lineChanges, scrollTogether, lineNumbers,
                           onlyDifferences, shortMovesAsChanges, joinEditedMoves,
                           selectByCharacters, reloadAutomatically, dirOnlyDifferences,
                           dirTreesAligned})
        check->setCheckable(true);
    // Radio marks: one of each pair is on.
    const auto radio = [this](QList<QAction*> actions) {
        // The group is owned by this object and is exclusive by default, so checking one member
        // unchecks the rest of its set, though none is checked until something checks one.
        auto* group = new QActionGroup(this);
        for (QAction* a : actions) {
            a->setCheckable(true);
            group->addAction(a);
        }
    };
    // The file layout and the new-comparison layout are separate groups, so the layout shown now
    // and the one new comparisons open in are checked independently.
    radio({filesComposite, filesSideBySide, filesAligned});
    radio({newInLastLayout, newInComposite, newInSideBySide, newInAligned});
    radio({dirTree, dirList});
    radio({dirComposite, dirSideBySide});
    radio({sortByName, sortByStatus});

    // Must follow every Make call, because the menus take the action pointers set above.
    BuildMenus(*window.menuBar());
}

// Every command is created here so that its text, prompt, keys and registration stay uniform; keys
// default to none.
QAction* CFrameActions::Make(const QString& text, const QString& prompt, QList<QKeySequence> keys)
{
    // Parented to the window rather than to this object, so each action lives as long as the
    // window does.
    auto* action = new QAction(text, &window_);
    action->setStatusTip(prompt);
    // setShortcuts replaces any earlier keys, and an empty list leaves the command reachable only
    // through menus or the widgets it is added to.
    action->setShortcuts(keys);
    // The keys work wherever the focus is in the window, and a disabled
    // command ignores them, because QAction does not trigger when disabled.
    action->setShortcutContext(Qt::WindowShortcut);
    // An action's shortcut fires only once the action is added to a widget; adding each one to the
    // window makes its keys work apart from any menu.
    window_.addAction(action);
    // Creation order is the order All reports.
    all_.append(action);
    return action;
}

// Lays out File, Edit, View and Help in that order, with separators grouping related items;
// submenus made by addMenu with a title are owned by the menu that made them.
void CFrameActions::BuildMenus(QMenuBar& bar)
{
    QMenu* file = bar.addMenu(tr("&File"));
    file->addAction(compareFiles);
    file->addAction(closeFiles);
    file->addSeparator();
    file->addAction(compareDirectories);
    file->addAction(closeDirectories);
    file->addSeparator();
    file->addAction(saveReport);
    file->addSeparator();
    // Created empty here and reachable through the public recentMenu pointer.
    recentMenu = file->addMenu(tr("&Recent Comparisons"));
    file->addSeparator();
    file->addAction(exit);

    QMenu* edit = bar.addMenu(tr("&Edit"));
    edit->addAction(copy);
    edit->addAction(copyAsOld);
    edit->addAction(copyAsNew);
    edit->addAction(copyAsDiff);
    edit->addAction(compareMovedBlock);
    edit->addAction(selectAll);
    edit->addAction(selectByCharacters);
    edit->addSeparator();
    edit->addAction(find);
    edit->addAction(findNext);
    edit->addAction(findPrevious);
    edit->addSeparator();
    edit->addAction(editFirstFile);
    edit->addAction(editSecondFile);
    edit->addSeparator();
    // Made with the window as parent and then added, because adding an existing menu does not make
    // the Edit menu its owner.
    firstEncodingMenu = new CEncodingMenu(tr("&Encoding of First File"), &window_);
    secondEncodingMenu = new CEncodingMenu(tr("Encodin&g of Second File"), &window_);
    edit->addMenu(firstEncodingMenu);
    edit->addMenu(secondEncodingMenu);
    edit->addSeparator();
    edit->addAction(reload);
    edit->addAction(properties);
    edit->addAction(customize);

    QMenu* view = bar.addMenu(tr("&View"));
    view->addAction(statusBar);
    view->addAction(toolBar);
    view->addSeparator();
    QMenu* files = view->addMenu(tr("&Files"));
    files->addAction(filesComposite);
    files->addAction(filesSideBySide);
    files->addAction(filesAligned);
    // New Comparisons Open In sits inside Files, two levels below View, with the layout-used-last
    // choice set apart from the three fixed layouts by a separator.
    QMenu* newIn = files->addMenu(tr("&New Comparisons Open In"));
    newIn->addAction(newInLastLayout);
    newIn->addSeparator();
    newIn->addAction(newInComposite);
    newIn->addAction(newInSideBySide);
    newIn->addAction(newInAligned);
    files->addSeparator();
    files->addAction(overview);
    files->addSeparator();
    files->addAction(lineChanges);
    files->addAction(scrollTogether);
    files->addAction(lineNumbers);
    files->addAction(onlyDifferences);
    files->addAction(shortMovesAsChanges);
    files->addAction(joinEditedMoves);
    QMenu* directories = view->addMenu(tr("&Directories"));
    directories->addAction(dirTree);
    directories->addAction(dirList);
    directories->addSeparator();
    directories->addAction(dirComposite);
    directories->addAction(dirSideBySide);
    directories->addSeparator();
    directories->addAction(sortByName);
    directories->addAction(sortByStatus);
    directories->addSeparator();
    directories->addAction(dirOnlyDifferences);
    directories->addAction(dirTreesAligned);
    view->addSeparator();
    // Reload Automatically stands at View's own level, outside both the Files and the Directories
    // submenus.
    view->addAction(reloadAutomatically);
    view->addSeparator();
    view->addAction(nextDifference);
    view->addAction(previousDifference);

    // Named helpMenu because help is already the member action added to it.
    QMenu* helpMenu = bar.addMenu(tr("&Help"));
    helpMenu->addAction(help);
    helpMenu->addAction(website);
    helpMenu->addSeparator();
    helpMenu->addAction(about);
}
