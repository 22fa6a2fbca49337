-- Neovim's own client (0.7 or later) on the command file $VEK_FILE with
-- `$VEK_BINARY --lsp`: writes each diagnostic it receives to $VEK_OUT as
-- "LINE:COLUMN-END_COLUMN: SEVERITY: MESSAGE" (0-based, as Neovim keeps them).
local out = io.open(os.getenv("VEK_OUT"), "w")
vim.cmd("edit " .. vim.fn.fnameescape(os.getenv("VEK_FILE")))
local id = vim.lsp.start_client({
  name = "vek",
  cmd = { os.getenv("VEK_BINARY"), "--lsp" },
  root_dir = vim.fn.expand("%:p:h"),
})
vim.lsp.buf_attach_client(0, id)
local got = vim.wait(20000, function() return #vim.diagnostic.get(0) > 0 end, 50)
if not got then out:write("no diagnostics\n") end
local names = { "error", "warning", "information", "hint" }
for _, d in ipairs(vim.diagnostic.get(0)) do
  out:write(string.format("%d:%d-%d: %s: %s\n", d.lnum, d.col, d.end_col, names[d.severity],
                          d.message))
end
out:close()
vim.lsp.stop_client(id)
vim.cmd("qa!")
