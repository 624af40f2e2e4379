kx format_description 'version = 2, "[year]-[month repr:short] [optional [[hour]:[minute]]][ignore count:2]\\["'
