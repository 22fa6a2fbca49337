// The client of the command files' language server: starts `vek --lsp`
// for the documents of the "vek" language.
const fs = require("fs");
const path = require("path");
const vscode = require("vscode");
const { LanguageClient } = require("vscode-languageclient/node");

let client;

// The program: the setting "vek.path"; else, on Windows, vek.exe beside
// the extension when it is there; else vek (vek.exe) on PATH.
function serverCommand(context) {
  const configured = vscode.workspace.getConfiguration("vek").get("path");
  if (configured) return configured;
  if (process.platform === "win32") {
    const beside = path.join(context.extensionPath, "vek.exe");
    return fs.existsSync(beside) ? beside : "vek.exe";
  }
  return "vek";
}

function activate(context) {
  const command = serverCommand(context);
  const server = { command, args: ["--lsp"] };
  client = new LanguageClient(
    "vek",
    "VEK command files",
    { run: server, debug: server },
    {
      documentSelector: [{ language: "vek" }],
      initializationOptions: {
        drives: vscode.workspace.getConfiguration("vek").get("drives") || {},
      },
    }
  );
  client.start().catch((error) => {
    vscode.window.showErrorMessage(
      `VEK: cannot start "${command} --lsp" (${error.message}); set "vek.path" to the vek program.`
    );
  });
  context.subscriptions.push({ dispose: () => client && client.stop() });
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
