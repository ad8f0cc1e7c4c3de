# Prints every cell of an .xlsx workbook, read by openpyxl (an independent reader):
# "sheet|row|col|type|value", type "s" for strings and "n" for numbers (repr of the float).
import sys
import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            kind = "s" if isinstance(cell.value, str) else "n"
            value = cell.value if kind == "s" else repr(float(cell.value))
            print(f"{sheet.title}|{cell.row}|{cell.column}|{kind}|{value}")
