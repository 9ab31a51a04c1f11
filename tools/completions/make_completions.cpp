// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Writes the shell completions at build time:
//   hourglide_make_completions OUTPUT_DIR
// makes OUTPUT_DIR/hourglide.bash, OUTPUT_DIR/_hourglide and OUTPUT_DIR/hourglide.fish.

#include "Command.h"
#include "ShellCompletions.h"

#include <QDir>
#include <QSaveFile>
#include <QTextStream>

using namespace hourglide;

namespace {

// Generates the three scripts from one command table and saves them through QSaveFile, which
// replaces a target only on commit, so a failed write leaves the earlier file whole. The folder is
// made first, because the files are opened inside it.
bool write(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        QTextStream(stderr) << "hourglide_make_completions: cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: hourglide_make_completions OUTPUT_DIR\n";
        return 1;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir))
        return 1;
    const auto& commands = cli::commands();
    const auto& options = cli::programOptions();
    // The && chain stops at the first failure, but scripts committed before it stay in place. The
    // exit status of 1 then tells the build that the set is incomplete.
    const bool ok =
        write(dir + QStringLiteral("/hourglide.bash"), completions::bashScript(commands, options)) &&
        write(dir + QStringLiteral("/_hourglide"), completions::zshScript(commands, options)) &&
        write(dir + QStringLiteral("/hourglide.fish"), completions::fishScript(commands, options));
    return ok ? 0 : 1;
}
