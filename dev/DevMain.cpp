#include <string>
#include <vector>

#include "app/RunApp.h"
#include "dev/Installers/CheatsInstaller.h"

// The Dev executable: the game as players get it, plus the development cheats.
int main(int argc, char** argv) {
    QuorvexGames::Ramfold::Installers::Dev::RegisterCheats();
    return Ramfold::App::RunApp(std::vector<std::string>(argv + 1, argv + argc));
}
