// placeholder, see numbers.h
