// module translation unit
