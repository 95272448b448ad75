#pragma once
// The options dialog template "Options": a tab strip with four pages, each holding a sample
// frame, and the buttons "OK", "Cancel" and "Apply". Nothing in the workstation creates it; its
// logic lives in frmOptions_Model. The dialog loads (and centres itself) when it is made.
#include "dormant/frmOptions_Model.h"
#include "dormant/frmOptions_Shell.h"

#include <QDialog>
#include <array>

class QFrame;
class QGroupBox;
class QPushButton;
class QTabBar;

namespace kv {

inline constexpr int16_t Options_Page_Count = 4;

class frmOptions final : public QDialog, public frmOptions_Shell {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    frmOptions_Model& Model() { return model_; }

    // ---- The dialog as its logic sees it ----
    int32_t Screen_Width() const override;
    int32_t Screen_Height() const override;
    int32_t Width() const override;
    int32_t Height() const override;
    void Move_To(int32_t left, int32_t top) override;
    int16_t Tab_Count() const override;
    int16_t Selected_Tab() const override;
    void Select_Tab(int16_t index) override;
    void Set_Page(int16_t index, int32_t left, bool enabled) override;
    void Unload_Window() override;

    // ---- Controls ----
    QTabBar* tbsOptions;
    std::array<QFrame*, Options_Page_Count> picOptions{};
    std::array<QGroupBox*, Options_Page_Count> fraSample{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;

protected:
    // The dialog sees every key first, as a form with key preview does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmOptions_Model model_{*this};
};

}  // namespace kv
