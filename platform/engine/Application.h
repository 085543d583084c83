#pragma once
// Engine::Application: facts about the running program, its data folders and quality
// settings, and the request to quit.
//
// DataPath() is the read-only data folder (the asset root). PersistentDataPath() is the
// writable folder for saves: $XDG_DATA_HOME/<CompanyName>/<ProductName>, else
// $HOME/.local/share/<CompanyName>/<ProductName>, else ./persistent; override it (tests,
// portable installs) with SetPersistentDataPath. The folder is not created here.
#include <string>

#include "engine/Event.h"

namespace Engine {

enum class AnisotropicFilteringMode { Disable = 0, Enable = 1, ForceEnable = 2 };

struct QualitySettings {
    int TargetFrameRate = -1;  // -1: the platform's default
    AnisotropicFilteringMode AnisotropicFiltering = AnisotropicFilteringMode::Enable;
    int AntiAliasing = 0;      // multisample count: 0, 2, 4 or 8
};

class Application {
public:
    static const std::string& DataPath();
    static void SetDataPath(std::string path);
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);  // "" restores the default

    static const std::string& ProductName();
    static const std::string& CompanyName();
    static const std::string& Version();
    static const std::string& Identifier();  // the bundle id
    static void SetProductInfo(std::string companyName, std::string productName, std::string version,
                               std::string identifier);

    static QualitySettings& Quality();
    static int TargetFrameRate() { return Quality().TargetFrameRate; }
    static void SetTargetFrameRate(const int rate) { Quality().TargetFrameRate = rate; }

    // Asks the drivers to stop after the current frame; Quitting is raised once.
    static void Quit();
    static bool IsQuitting();
    static Event<>& Quitting();
};

}  // namespace Engine
