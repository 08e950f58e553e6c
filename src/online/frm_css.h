#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QPushButton;
class QTreeWidget;
class Feeds;

// The news window: the forum and news lists under a picture of its own, and the Update button.
// Made hidden on first use; closing it by its frame unloads it.
class frm_css : public QWidget {
    Q_OBJECT
public:
    // The window of `feeds`, which fills its lists, runs its Update and opens its links.
    explicit frm_css(Feeds &feeds);
    ~frm_css() override;

    // The feeds' titles, rows 1 to 10, in the two lists.
    void show_titles(const std::array<QString, 11> &forum, const std::array<QString, 11> &news);
    // While the feeds download, the Update button says so and takes no click.
    void show_updating(bool updating);
    // The address a click on one of the lists opens; empty again afterwards.
    QString lien_css() const { return lien_css_; }

    void Form_Load();
    void cmd_update_Click();
    void ListView_forum_ItemClick();
    void ListView_News_ItemClick();
    void Form_Terminate();

    // The window's inner size and the picture at its top, in pixels.
    static constexpr int inner_width = 5970 / 15, inner_height = 5535 / 15;
    static constexpr int picture_width = 397, picture_height = 117;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTreeWidget *ListView_forum = nullptr;
    QTreeWidget *ListView_News = nullptr;
    QPushButton *cmd_update = nullptr;
    QString lien_css_;

    void item_click(QTreeWidget *list, const std::array<QString, 11> &links);
    Feeds &feeds_;
};
